#include "engine/textures/png_inflate.h"

#include <libdeflate.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/textures/palette_rows.h"

namespace engine::png {
namespace {

constexpr size_t KeptScratch = size_t(8) << 20;   // a thread keeps at most this much between pictures

uint32_t bigEndian(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

inline uint8_t paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Undoes one row's filter from `in` into `out` (they may be the same place, or `out` below `in`);
// `prior` is the row above, already unfiltered, null for the first row.
template <size_t Bpp>
bool unfilter(uint8_t type, const uint8_t* in, uint8_t* out, const uint8_t* prior, size_t bytes) {
    switch (type) {
        case 0: std::memmove(out, in, bytes); return true;
        case 1:
            for (size_t i = 0; i < bytes; ++i) out[i] = uint8_t(in[i] + (i >= Bpp ? out[i - Bpp] : 0));
            return true;
        case 2:
            if (!prior) std::memmove(out, in, bytes);
            else for (size_t i = 0; i < bytes; ++i) out[i] = uint8_t(in[i] + prior[i]);
            return true;
        case 3:
            for (size_t i = 0; i < bytes; ++i)
                out[i] = uint8_t(in[i] + (((i >= Bpp ? out[i - Bpp] : 0) + (prior ? prior[i] : 0)) >> 1));
            return true;
        case 4:
            if (!prior) {   // Paeth over a zero row is the left neighbour
                for (size_t i = 0; i < bytes; ++i) out[i] = uint8_t(in[i] + (i >= Bpp ? out[i - Bpp] : 0));
                return true;
            }
            for (size_t i = 0; i < Bpp && i < bytes; ++i) out[i] = uint8_t(in[i] + prior[i]);
            for (size_t i = Bpp; i < bytes; ++i) out[i] = uint8_t(in[i] + paeth(out[i - Bpp], prior[i], prior[i - Bpp]));
            return true;
        default: return false;
    }
}

// RGBA rows, most of any painted picture, a whole pixel (or sixteen bytes) a step. Each step loads
// its input before it stores: in place, `out` lies a few bytes below `in`, so a store may only
// overwrite input already read. The byte loops above would be the same arithmetic one channel at a
// time, with a dependency from each byte to the one four before it.
using Pixel = uint8_t __attribute__((vector_size(4)));
using Wide = int16_t __attribute__((vector_size(8)));   // a pixel's channels with room to subtract
using Chunk = uint8_t __attribute__((vector_size(16)));

template <class V>
inline V load(const uint8_t* p) {
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
template <class V>
inline void store(uint8_t* p, V v) { std::memcpy(p, &v, sizeof v); }
inline Wide widen(const uint8_t* p) { return __builtin_convertvector(load<Pixel>(p), Wide); }
inline void narrow(uint8_t* p, Wide v) { store(p, __builtin_convertvector(v, Pixel)); }
inline Wide magnitude(Wide v) { return v < 0 ? -v : v; }

bool unfilterPixels(uint8_t type, const uint8_t* in, uint8_t* out, const uint8_t* prior, size_t bytes) {
    if (bytes % 4 || (type != 1 && (type < 2 || type > 4 || !prior))) return unfilter<4>(type, in, out, prior, bytes);
    size_t i = 0;
    switch (type) {
        case 1: {
            Pixel left{};
            for (; i < bytes; i += 4) store(out + i, left += load<Pixel>(in + i));
            return true;
        }
        case 2:
            for (; i + 16 <= bytes; i += 16) store(out + i, load<Chunk>(in + i) + load<Chunk>(prior + i));
            for (; i < bytes; ++i) out[i] = uint8_t(in[i] + prior[i]);
            return true;
        case 3: {
            Wide left{};
            for (; i < bytes; i += 4) {
                left = (widen(in + i) + ((left + widen(prior + i)) >> 1)) & 0xFF;
                narrow(out + i, left);
            }
            return true;
        }
        default: {   // Paeth
            Wide left{}, upLeft{};
            for (; i < bytes; i += 4) {
                const Wide x = widen(in + i), up = widen(prior + i);
                const Wide pa = magnitude(up - upLeft), pb = magnitude(left - upLeft),
                           pc = magnitude(up - upLeft + left - upLeft);
                const Wide predicted = ((pa <= pb) & (pa <= pc)) ? left : (pb <= pc ? up : upLeft);
                left = (x + predicted) & 0xFF;
                upLeft = up;
                narrow(out + i, left);
            }
            return true;
        }
    }
}

bool unfilterRow(size_t bpp, uint8_t type, const uint8_t* in, uint8_t* out, const uint8_t* prior, size_t bytes) {
    switch (bpp) {
        case 1: return unfilter<1>(type, in, out, prior, bytes);
        case 2: return unfilter<2>(type, in, out, prior, bytes);
        case 3: return unfilter<3>(type, in, out, prior, bytes);
        default: return unfilterPixels(type, in, out, prior, bytes);
    }
}

struct FreeInflater {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

struct Header {
    uint32_t width = 0, height = 0;
    int depth = 0, colour = -1;
    bool interlaced = false;
};

int channelsOf(int colour) {
    return colour == 0 ? 1 : colour == 2 ? 3 : colour == 3 ? 1 : colour == 4 ? 2 : colour == 6 ? 4 : 0;
}

// Walks the chunks, checking each CRC; gathers the header and the palette.
bool readChunks(const std::vector<uint8_t>& file, Header& h, uint8_t (*palette)[4], std::string& why) {
    size_t at = 8;
    for (;;) {
        if (file.size() - at < 12) {
            why = "the file ends early";
            return false;
        }
        const uint32_t length = bigEndian(&file[at]);
        const uint8_t* type = &file[at + 4];
        if (length > file.size() - at - 12) {
            why = "a chunk runs past the end of the file";
            return false;
        }
        const uint8_t* body = type + 4;
        if (libdeflate_crc32(0, type, size_t(length) + 4) != bigEndian(body + length)) {
            why = std::string(reinterpret_cast<const char*>(type), 4) + ": CRC error";
            return false;
        }
        if (!std::memcmp(type, "IHDR", 4) && length == 13) {
            h.width = bigEndian(body), h.height = bigEndian(body + 4), h.depth = body[8], h.colour = body[9];
            h.interlaced = body[12] != 0;
        } else if (!std::memcmp(type, "PLTE", 4)) {
            for (uint32_t i = 0; i < length / 3 && i < 256; ++i) std::memcpy(palette[i], body + i * 3, 3);
        } else if (!std::memcmp(type, "tRNS", 4)) {
            if (h.colour != 3) return false;   // a transparent colour key: libpng's transforms know it
            for (uint32_t i = 0; i < length && i < 256; ++i) palette[i][3] = body[i];
        } else if (!std::memcmp(type, "IEND", 4)) {
            return true;
        }
        at += 12 + size_t(length);
    }
}

// Moves the bodies of the picture data chunks together at the start of a file checkChunks passed;
// returns their length. The file's other bytes are not needed any more.
size_t gatherData(std::vector<uint8_t>& file) {
    size_t at = 8, gathered = 0;
    while (file.size() - at >= 12) {
        const uint32_t length = bigEndian(&file[at]);
        const uint8_t* type = &file[at + 4];
        if (!std::memcmp(type, "IEND", 4)) break;
        if (!std::memcmp(type, "IDAT", 4)) {
            std::memmove(file.data() + gathered, type + 4, length);
            gathered += length;
        }
        at += 12 + size_t(length);
    }
    return gathered;
}

template <int Bits>
void expandPalette(const uint8_t (*palette)[4], const uint8_t* in, size_t stride, uint8_t* out, uint32_t width,
                   uint32_t height) {
    std::vector<uint8_t> table;
    PaletteRows<Bits> rows(palette, table);
    for (uint32_t y = 0; y < height; ++y) rows.expand(in + stride * y, out + size_t(width) * 4 * y, width);
}

}  // namespace

Inflated checkChunks(Source& source, std::string& why) {
    const Pixels& pixels = source.pixels;
    Header h;
    uint8_t palette[256][4] = {};
    for (auto& c : palette) c[3] = 0xFF;   // an index past the palette is opaque black
    std::string problem;
    if (!readChunks(source.file, h, palette, problem)) {
        if (problem.empty()) return Inflated::NotHandled;
        why = problem;
        return Inflated::Failed;
    }
    const bool depthOk = h.depth == 8 || (h.colour == 3 && (h.depth == 1 || h.depth == 2 || h.depth == 4));
    if (!channelsOf(h.colour) || !depthOk || h.interlaced) return Inflated::NotHandled;
    if (h.width != uint32_t(pixels.width) || h.height != uint32_t(pixels.height)) {
        why = "the picture header does not match its size";
        return Inflated::Failed;
    }
    Layout& layout = source.layout;
    layout.depth = h.depth;
    layout.colour = h.colour;
    layout.whole = true;
    if (h.colour == 3) layout.palette.assign(&palette[0][0], &palette[0][0] + sizeof palette);
    return Inflated::Decoded;
}

Inflated inflateWhole(Source& source, std::string& why) {
    Pixels& pixels = source.pixels;
    const Layout& l = source.layout;
    const int channels = channelsOf(l.colour);
    const uint32_t width = uint32_t(pixels.width), height = uint32_t(pixels.height);
    const size_t rowBytes = (size_t(width) * channels * l.depth + 7) / 8, bpp = (channels * l.depth + 7) / 8;
    const size_t inflatedBytes = (rowBytes + 1) * height;
    // One decompressor a thread, freed when its thread ends (the decoding pool's threads end with it).
    thread_local std::unique_ptr<libdeflate_decompressor, FreeInflater> inflater(libdeflate_alloc_decompressor());
    thread_local std::vector<uint8_t> scratch;
    // RGBA rows are inflated into the pixels themselves (allocated RowSlack bytes longer for the
    // filter bytes) and unfiltered in place, each row moving up by the filter bytes before it.
    const bool inPlace = l.colour == 6;
    uint8_t* inflated = pixels.rgba.get();
    if (!inPlace) {
        scratch.resize(inflatedBytes);
        inflated = scratch.data();
    }
    size_t got = 0;
    if (!inflater) {
        why = "out of memory for the decoder";
        return Inflated::Failed;
    }
    const size_t dataBytes = gatherData(source.file);
    const bool inflatedWhole = libdeflate_zlib_decompress(inflater.get(), source.file.data(), dataBytes, inflated,
                                                          inflatedBytes, &got) == LIBDEFLATE_SUCCESS &&
                               got == inflatedBytes;
    std::vector<uint8_t>().swap(source.file);   // the compressed bytes go as soon as they are inflated
    if (!inflatedWhole) {
        why = "the picture data does not inflate to the picture's size";
        return Inflated::Failed;
    }
    const uint8_t* prior = nullptr;
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* line = inflated + (rowBytes + 1) * y;
        uint8_t* row = inPlace ? pixels.rgba.get() + rowBytes * y : const_cast<uint8_t*>(line) + 1;
        if (!unfilterRow(bpp, line[0], line + 1, row, prior, rowBytes)) {
            why = "a row has an unknown filter";
            return Inflated::Failed;
        }
        prior = row;
    }
    if (!inPlace) {
        // Unfiltered rows sit one byte apart in the scratch: stride rowBytes + 1, from its second byte.
        const uint8_t* in = scratch.data() + 1;
        const size_t stride = rowBytes + 1;
        uint8_t* out = pixels.rgba.get();
        switch (l.colour) {
            case 3: {
                const auto* palette = reinterpret_cast<const uint8_t(*)[4]>(l.palette.data());
                switch (l.depth) {
                    case 1: expandPalette<1>(palette, in, stride, out, width, height); break;
                    case 2: expandPalette<2>(palette, in, stride, out, width, height); break;
                    case 4: expandPalette<4>(palette, in, stride, out, width, height); break;
                    default: expandPalette<8>(palette, in, stride, out, width, height); break;
                }
                break;
            }
            default:
                for (uint32_t y = 0; y < height; ++y) {
                    const uint8_t* s = in + stride * y;
                    uint8_t* d = out + size_t(width) * 4 * y;
                    for (uint32_t x = 0; x < width; ++x, d += 4, s += channels) {
                        d[0] = s[0];
                        d[1] = channels >= 3 ? s[1] : s[0];
                        d[2] = channels >= 3 ? s[2] : s[0];
                        d[3] = channels == 4 ? s[3] : channels == 2 ? s[1] : 0xFF;
                    }
                }
        }
        if (scratch.capacity() > KeptScratch) std::vector<uint8_t>().swap(scratch);
    }
    return Inflated::Decoded;
}

}  // namespace engine::png
