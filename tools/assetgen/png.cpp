// A minimal PNG writer (no filtering, zlib at its best level): no timestamps or other varying
// chunks, so the same pixels always give the same bytes. A picture of at most 256 colours (every
// labelled placeholder has three) is written with a palette, at the fewest bits per pixel that
// hold them: inflating the pixels is most of a picture's load time, and a 2-bit palette picture
// inflates to a sixteenth of its 8-bit RGBA size. Any other picture is 8-bit RGBA.
#include <zlib.h>

#include <map>

#include "tools/assetgen/assetgen.h"

namespace assetgen {

namespace {

constexpr size_t MaxPaletteColours = 256;

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    put32(out, static_cast<uint32_t>(crc));
}

std::vector<uint8_t> header(const Image& image, uint8_t bits, uint8_t colourType) {
    std::vector<uint8_t> data;
    put32(data, static_cast<uint32_t>(image.width));
    put32(data, static_cast<uint32_t>(image.height));
    data.insert(data.end(), {bits, colourType, 0, 0, 0});   // deflate, no filter, no interlace
    return data;
}

std::vector<uint8_t> deflated(const std::vector<uint8_t>& raw) {
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION);
    packed.resize(packedSize);
    return packed;
}

uint32_t colourAt(const Image& image, size_t pixel) {
    const uint8_t* p = &image.rgba[pixel * 4];
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Each colour's palette index, in the order the colours first appear; false past 256 colours.
bool paletteOf(const Image& image, std::map<uint32_t, uint8_t>& index, std::vector<uint32_t>& colours) {
    size_t pixels = static_cast<size_t>(image.width) * image.height;
    for (size_t i = 0; i < pixels; ++i) {
        uint32_t colour = colourAt(image, i);
        if ((i > 0 && colour == colourAt(image, i - 1)) || index.count(colour)) continue;
        if (colours.size() == MaxPaletteColours) return false;
        index[colour] = static_cast<uint8_t>(colours.size());
        colours.push_back(colour);
    }
    return true;
}

uint8_t bitsFor(size_t colours) {
    if (colours <= 2) return 1;
    if (colours <= 4) return 2;
    if (colours <= 16) return 4;
    return 8;
}

void writePalette(const Image& image, const std::map<uint32_t, uint8_t>& index, const std::vector<uint32_t>& colours,
                  std::vector<uint8_t>& out) {
    uint8_t bits = bitsFor(colours.size());
    chunk(out, "IHDR", header(image, bits, 3));

    std::vector<uint8_t> palette, alpha;
    bool translucent = false;
    for (uint32_t c : colours) {
        palette.insert(palette.end(), {uint8_t(c >> 24), uint8_t(c >> 16), uint8_t(c >> 8)});
        alpha.push_back(uint8_t(c));
        translucent = translucent || uint8_t(c) != 0xFF;
    }
    chunk(out, "PLTE", palette);
    if (translucent) chunk(out, "tRNS", alpha);

    // Indices packed from the high bits of each byte, every row starting on a byte of its own.
    size_t rowBytes = (static_cast<size_t>(image.width) * bits + 7) / 8;
    std::vector<uint8_t> raw((rowBytes + 1) * image.height, 0);
    uint32_t last = colours.front();
    uint8_t lastIndex = 0;
    for (int y = 0; y < image.height; ++y) {
        uint8_t* row = &raw[y * (rowBytes + 1) + 1];
        for (int x = 0; x < image.width; ++x) {
            uint32_t colour = colourAt(image, static_cast<size_t>(y) * image.width + x);
            if (colour != last) {
                last = colour;
                lastIndex = index.at(colour);
            }
            size_t bit = static_cast<size_t>(x) * bits;
            row[bit / 8] |= static_cast<uint8_t>(lastIndex << (8 - bits - bit % 8));
        }
    }
    chunk(out, "IDAT", deflated(raw));
}

void writeRgba(const Image& image, std::vector<uint8_t>& out) {
    chunk(out, "IHDR", header(image, 8, 6));
    size_t rowBytes = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> raw;
    raw.reserve((rowBytes + 1) * image.height);
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), image.rgba.begin() + y * rowBytes, image.rgba.begin() + (y + 1) * rowBytes);
    }
    chunk(out, "IDAT", deflated(raw));
}

}  // namespace

std::vector<uint8_t> encodePng(const Image& image) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::map<uint32_t, uint8_t> index;
    std::vector<uint32_t> colours;
    if (paletteOf(image, index, colours) && !colours.empty())
        writePalette(image, index, colours, out);
    else
        writeRgba(image, out);
    chunk(out, "IEND", {});
    return out;
}

}  // namespace assetgen
