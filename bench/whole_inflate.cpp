/*
 * Decodes a PNG held in memory to RGBA, four bytes a pixel. inflatePng walks the chunks for the
 * header, palette and compressed data, inflates it all into `scratch`, then unfilters and converts
 * row by row into `out`, which must already have room for width * height * 4 bytes. Kinds it does
 * not cover return NotHandled with `why` untouched; damaged files return Failed with a reason,
 * perhaps after some rows were written.
 */
#include "bench/whole_inflate.h"

#include <libdeflate.h>

#include <cstdlib>
#include <cstring>

namespace bench {

namespace {

uint32_t bigEndian(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// Picks whichever of a (left), b (above) and c (upper left) lies nearest to a + b - c, ties going
// to a, then b. With a = 10, b = 20, c = 15 the estimate is 15, so c wins.
inline uint8_t paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Undoes one row's filter in place; `prior` is the row above, already unfiltered (zeros for the first).
bool unfilter(uint8_t type, uint8_t* row, const uint8_t* prior, size_t bytes, size_t bpp) {
    switch (type) {
        case 0: return true;
        case 1:
            // Left to right matters: row[i - bpp] must already be restored. The first bpp bytes
            // have no left neighbour and stay as they are.
            for (size_t i = bpp; i < bytes; ++i) row[i] = uint8_t(row[i] + row[i - bpp]);
            return true;
        case 2:
            for (size_t i = 0; i < bytes; ++i) row[i] = uint8_t(row[i] + prior[i]);
            return true;
        case 3:
            for (size_t i = 0; i < bpp; ++i) row[i] = uint8_t(row[i] + (prior[i] >> 1));
            // The sum is taken as int, so 200 and 100 average to 150 rather than wrapping at 256.
            for (size_t i = bpp; i < bytes; ++i) row[i] = uint8_t(row[i] + ((row[i - bpp] + prior[i]) >> 1));
            return true;
        case 4:
            for (size_t i = 0; i < bpp; ++i) row[i] = uint8_t(row[i] + prior[i]);
            for (size_t i = bpp; i < bytes; ++i) row[i] = uint8_t(row[i] + paeth(row[i - bpp], prior[i], prior[i - bpp]));
            return true;
        default: return false;
    }
}

}  // namespace

Inflated inflatePng(const std::vector<uint8_t>& file, uint8_t* out, std::vector<uint8_t>& scratch, std::string& why) {
    static const uint8_t Signature[8] = {137, 'P', 'N', 'G', 13, 10, 26, 10};
    if (file.size() < 33 || std::memcmp(file.data(), Signature, 8) != 0) return Inflated::NotHandled;
    uint32_t width = 0, height = 0;
    int depth = 0, colour = 0;
    uint8_t palette[256][4] = {};
    for (auto& c : palette) c[3] = 0xFF;
    std::vector<uint8_t> idat;
    size_t at = 8;
    bool ended = false;
    while (!ended) {
        // Even an empty chunk needs 12 bytes: length, type and CRC.
        if (file.size() - at < 12) {
            why = "the file ends early";
            return Inflated::Failed;
        }
        uint32_t length = bigEndian(&file[at]);
        const uint8_t* type = &file[at + 4];
        if (length > file.size() - at - 12) {
            why = "a chunk runs past the end";
            return Inflated::Failed;
        }
        const uint8_t* data = type + 4;
        if (libdeflate_crc32(0, type, length + 4) != bigEndian(data + length)) {
            why = "a chunk's CRC is wrong";
            return Inflated::Failed;
        }
        if (!std::memcmp(type, "IHDR", 4) && length >= 13) {
            width = bigEndian(data), height = bigEndian(data + 4), depth = data[8], colour = data[9];
            if (data[12] != 0) return Inflated::NotHandled;   // interlaced
        } else if (!std::memcmp(type, "PLTE", 4)) {
            for (uint32_t i = 0; i < length / 3 && i < 256; ++i) std::memcpy(palette[i], data + i * 3, 3);
        } else if (!std::memcmp(type, "tRNS", 4) && colour == 3) {
            for (uint32_t i = 0; i < length && i < 256; ++i) palette[i][3] = data[i];
        } else if (!std::memcmp(type, "IDAT", 4)) {
            // One compressed stream may be split over several chunks at any byte, so the pieces
            // are joined before inflating.
            idat.insert(idat.end(), data, data + length);
        } else if (!std::memcmp(type, "IEND", 4)) {
            ended = true;
        }
        at += 12 + length;
    }
    int channels = colour == 0 ? 1 : colour == 2 ? 3 : colour == 4 ? 2 : colour == 6 ? 4 : colour == 3 ? 1 : 0;
    bool paletteDepth = colour == 3 && (depth == 1 || depth == 2 || depth == 4 || depth == 8);
    if (!width || !height || !channels || (depth != 8 && !paletteDepth)) return Inflated::NotHandled;
    // Rows round up to whole bytes: 10 pixels at depth 1 take (10 + 7) / 8 = 2. Below depth 8 the
    // division for bpp gives 0, so it is held at 1 and the filters reach back one byte.
    const size_t rowBytes = (size_t(width) * channels * depth + 7) / 8, bpp = std::max<size_t>(1, channels * depth / 8);
    scratch.resize((rowBytes + 1) * height);
    thread_local libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
    size_t inflated = 0;
    // Each row carries a leading filter byte, hence rowBytes + 1. Given `inflated`, libdeflate
    // also accepts a stream that ends short, so the size is compared as well.
    if (libdeflate_zlib_decompress(inflater, idat.data(), idat.size(), scratch.data(), (rowBytes + 1) * height,
                                   &inflated) != LIBDEFLATE_SUCCESS ||
        inflated != (rowBytes + 1) * height) {
        why = "the picture data does not inflate to its size";
        return Inflated::Failed;
    }
    std::vector<uint8_t> zeros(rowBytes, 0);
    const uint8_t* prior = zeros.data();
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t* line = &scratch[(rowBytes + 1) * y];
        if (!unfilter(line[0], line + 1, prior, rowBytes, bpp)) {
            why = "an unknown row filter";
            return Inflated::Failed;
        }
        const uint8_t* in = line + 1;
        uint8_t* rgba = out + size_t(width) * 4 * y;
        switch (colour) {
            case 6: std::memcpy(rgba, in, rowBytes); break;
            case 2:
                for (uint32_t x = 0; x < width; ++x) rgba[x * 4] = in[x * 3], rgba[x * 4 + 1] = in[x * 3 + 1], rgba[x * 4 + 2] = in[x * 3 + 2], rgba[x * 4 + 3] = 0xFF;
                break;
            case 4:
                for (uint32_t x = 0; x < width; ++x) rgba[x * 4] = rgba[x * 4 + 1] = rgba[x * 4 + 2] = in[x * 2], rgba[x * 4 + 3] = in[x * 2 + 1];
                break;
            case 0:
                for (uint32_t x = 0; x < width; ++x) rgba[x * 4] = rgba[x * 4 + 1] = rgba[x * 4 + 2] = in[x], rgba[x * 4 + 3] = 0xFF;
                break;
            default: {
                const int perByte = 8 / depth, mask = (1 << depth) - 1;
                for (uint32_t x = 0; x < width; ++x) {
                    // The leftmost pixel sits in the high bits. At depth 2, x = 5 is in byte 1,
                    // shifted down by 8 - 2 * 2 = 4 and masked with 3.
                    int index = (in[x / perByte] >> (8 - depth * (x % perByte + 1))) & mask;
                    std::memcpy(rgba + x * 4, palette[index], 4);
                }
            }
        }
        // The next row's filter works on these unfiltered bytes as they were before conversion, so
        // this points into `scratch` and not `out`.
        prior = line + 1;
    }
    return Inflated::Decoded;
}

}  // namespace bench
