#pragma once
// Hostile picture files for the tests: a few bytes of real PNG that claim a huge picture.
#include <cstdint>
#include <string>

namespace testing_support {

inline uint32_t crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

inline std::string bigEndian(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

inline std::string pngChunk(const std::string& type, const std::string& data) {
    return bigEndian(uint32_t(data.size())) + type + data + bigEndian(crc32(type + data));
}

// A true header for a picture of `width` x `height` (8-bit RGBA), then the start of its pixels as
// one stored block of zeros: about a kilobyte that a careless decoder takes at its word.
inline std::string claimingPng(uint32_t width, uint32_t height) {
    const std::string stored = std::string("\x78\x01\x01\xE8\x03\x17\xFC", 7) + std::string(1000, '\0');
    return std::string("\x89PNG\r\n\x1a\n", 8) +
           pngChunk("IHDR", bigEndian(width) + bigEndian(height) + std::string("\x08\x06\x00\x00\x00", 5)) +
           pngChunk("IDAT", stored) + pngChunk("IEND", "");
}

// Other formats under a .png name.
inline std::string svgFile() { return R"(<svg xmlns="http://www.w3.org/2000/svg" width="99999" height="99999"/>)"; }
inline std::string gifFile() { return std::string("GIF89a\xff\xff\xff\xff\x00\x00\x00;", 14); }
inline std::string bmpFile() {
    return std::string("BM\x36\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00\x00\x00"
                       "\xff\xff\x00\x00\xff\xff\x00\x00\x01\x00\x20\x00", 30);
}

}  // namespace testing_support
