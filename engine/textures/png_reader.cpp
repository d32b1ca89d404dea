#include "engine/textures/png_reader.h"

#include <png.h>
#include <sys/mman.h>

#include <csetjmp>
#include <cstring>

#include "engine/files/asset_file.h"
#include "engine/textures/palette_rows.h"
#include "engine/textures/png_inflate.h"

namespace engine::png {
namespace {

constexpr size_t SignatureBytes = 8;
constexpr size_t HeaderEnd = 24;                // signature, IHDR length and type, width, height
constexpr uint32_t MaxSide = 1000000;           // libpng's own default limit
constexpr size_t MappedFrom = size_t(128) << 10;  // bytes of pixels from which a picture has its own mapping

uint32_t bigEndian(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// Everything one decode owns lives here, outside the frame libpng jumps back into, so an error's
// longjmp never skips a destructor.
struct Reading {
    Source& source;
    size_t at = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<png_bytep> rows;
    std::vector<uint8_t> packed;   // a palette picture's indices, as the file packs them
    std::vector<uint8_t> table;    // a palette picture's RGBA bytes for each byte of indices
    std::string why;

    explicit Reading(Source& s) : source(s) {}
    ~Reading() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

void onError(png_structp png, png_const_charp message) {
    static_cast<Reading*>(png_get_error_ptr(png))->why = message;
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}   // a decodable file is not worth a line

void readBytes(png_structp png, png_bytep out, png_size_t count) {
    Reading& r = *static_cast<Reading*>(png_get_io_ptr(png));
    const std::vector<uint8_t>& file = r.source.file;
    if (count > file.size() - r.at) png_error(png, "the file ends early");
    std::memcpy(out, file.data() + r.at, count);
    r.at += count;
}

// Palette pictures are read as their packed indices and expanded here: libpng's own expansion
// costs several times more than inflating such a file.
template <int Bits>
void readPalette(Reading& r, const uint8_t (*colours)[4]) {
    PaletteRows<Bits> rows(colours, r.table);
    Pixels& pixels = r.source.pixels;
    png_uint_32 width = png_uint_32(pixels.width), height = png_uint_32(pixels.height);
    size_t packedBytes = png_get_rowbytes(r.png, r.info), rgbaBytes = size_t(width) * 4;
    if (png_get_interlace_type(r.png, r.info) == PNG_INTERLACE_NONE) {
        r.packed.resize(packedBytes);   // one row at a time, while it is in the cache
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(r.png, r.packed.data(), nullptr);
            rows.expand(r.packed.data(), pixels.rgba.get() + rgbaBytes * y, width);
        }
        return;
    }
    // Interlaced: libpng puts the passes together in the whole image first.
    r.packed.resize(packedBytes * height);
    r.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) r.rows[y] = r.packed.data() + packedBytes * y;
    png_read_image(r.png, r.rows.data());
    for (png_uint_32 y = 0; y < height; ++y) rows.expand(r.rows[y], pixels.rgba.get() + rgbaBytes * y, width);
}

void readPalette(Reading& r) {
    uint8_t colours[256][4] = {};
    for (auto& c : colours) c[3] = 0xFF;   // an index past the palette is opaque black
    png_colorp palette = nullptr;
    int count = 0;
    png_get_PLTE(r.png, r.info, &palette, &count);
    for (int i = 0; i < count && i < 256; ++i) {
        colours[i][0] = palette[i].red;
        colours[i][1] = palette[i].green;
        colours[i][2] = palette[i].blue;
    }
    png_bytep alpha = nullptr;
    int alphas = 0;
    if (png_get_tRNS(r.png, r.info, &alpha, &alphas, nullptr))
        for (int i = 0; i < alphas && i < 256; ++i) colours[i][3] = alpha[i];
    switch (png_get_bit_depth(r.png, r.info)) {
        case 1: readPalette<1>(r, colours); break;
        case 2: readPalette<2>(r, colours); break;
        case 4: readPalette<4>(r, colours); break;
        default: readPalette<8>(r, colours); break;
    }
}

// Any other colour type, bit depth or interlacing becomes 8-bit RGBA through libpng's transforms.
void readOther(Reading& r) {
    Pixels& pixels = r.source.pixels;
    size_t rgbaBytes = size_t(pixels.width) * 4;
    if (png_get_rowbytes(r.png, r.info) != rgbaBytes) png_error(r.png, "unexpected row layout");
    r.rows.resize(size_t(pixels.height));
    for (size_t y = 0; y < r.rows.size(); ++y) r.rows[y] = pixels.rgba.get() + rgbaBytes * y;
    png_read_image(r.png, r.rows.data());
}

bool read(Reading& r) {
    if (setjmp(png_jmpbuf(r.png))) return false;
#ifdef PNG_IGNORE_ADLER32
    png_set_option(r.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_set_read_fn(r.png, &r, readBytes);
    png_read_info(r.png, r.info);
    const Pixels& pixels = r.source.pixels;
    if (png_get_image_width(r.png, r.info) != png_uint_32(pixels.width) ||
        png_get_image_height(r.png, r.info) != png_uint_32(pixels.height))
        png_error(r.png, "the picture header does not match its size");
    bool palette = png_get_color_type(r.png, r.info) == PNG_COLOR_TYPE_PALETTE;
    if (!palette) {
        png_set_expand(r.png);   // low-bit grey to 8 bits, transparency to alpha
        png_set_strip_16(r.png);
        png_set_gray_to_rgb(r.png);
        png_set_add_alpha(r.png, 0xFF, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(r.png);
    png_read_update_info(r.png, r.info);
    if (palette)
        readPalette(r);
    else
        readOther(r);
    png_read_end(r.png, nullptr);
    return true;
}

bool readWithLibpng(Source& source, std::string& why) {
    Reading r(source);
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, onError, onWarning);
    if (r.png) r.info = png_create_info_struct(r.png);
    if (!r.info) {
        why = "out of memory for the decoder";
        return false;
    }
    if (!read(r)) {
        why = r.why;
        return false;
    }
    return true;
}

}  // namespace

void FreePixels::operator()(uint8_t* p) const {
    if (mapped)
        ::munmap(p, mapped);
    else
        std::free(p);
}

bool Pixels::allocate(int w, int h) {
    rgba.reset();
    const size_t bytes = w > 0 && h > 0 ? size_t(w) * size_t(h) * 4 + RowSlack * size_t(h) : 0;
    if (bytes >= MappedFrom) {
        void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p != MAP_FAILED) rgba = std::unique_ptr<uint8_t[], FreePixels>(static_cast<uint8_t*>(p), FreePixels{bytes});
    } else if (bytes) {
        // A fresh deleter too: the one of an earlier mapping must not free this.
        rgba = std::unique_ptr<uint8_t[], FreePixels>(static_cast<uint8_t*>(std::malloc(bytes)), FreePixels{});
    }
    width = rgba ? w : 0;
    height = rgba ? h : 0;
    return rgba != nullptr;
}

Outcome open(AssetFile& file, Source& source, std::string& why) {
    // The signature and the header first, from the file's first bytes: what they refuse costs
    // those bytes, whatever size the file is.
    const size_t head = file.size() < HeaderEnd ? size_t(file.size()) : HeaderEnd;
    source.file.resize(head);
    if (!readExactly(file, source.file.data(), head, why)) return Outcome::Failed;
    const std::vector<uint8_t>& bytes = source.file;
    if (bytes.size() < SignatureBytes || png_sig_cmp(bytes.data(), 0, SignatureBytes) != 0) {
        why = "not a PNG file";
        return Outcome::NotPng;
    }
    if (bytes.size() < HeaderEnd || std::memcmp(&bytes[12], "IHDR", 4) != 0) {
        why = "no picture header";
        return Outcome::Failed;
    }
    uint32_t width = bigEndian(&bytes[16]), height = bigEndian(&bytes[20]);
    std::string size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
    if (width == 0 || height == 0 || width > MaxSide || height > MaxSide) {
        why = "a picture of " + size + " is out of range";
        return Outcome::Failed;
    }
    // A few bytes of header can claim gigabytes of pixels: refuse before allocating any.
    if (uint64_t(width) * height > MaxPixels) {
        why = "a picture of " + size + " is over the budget of " + std::to_string(MaxPixels) + " pixels";
        return Outcome::Failed;
    }
    if (!source.pixels.allocate(int(width), int(height))) {
        why = "out of memory for " + size;
        return Outcome::Failed;
    }
    // Then the rest, in one read: byte by byte costs as much as inflating the picture.
    if (!readRest(file, source.file, why)) return Outcome::Failed;
    return check(source, why);
}

Outcome check(Source& source, std::string& why) {
    // Interlaced, 16-bit, low-bit grey, a colour key: libpng's, which checks the CRCs itself.
    return checkChunks(source, why) == Inflated::Failed ? Outcome::Failed : Outcome::Decoded;
}

bool decode(Source& source, std::string& why) {
    bool decoded = source.layout.whole ? inflateWhole(source, why) == Inflated::Decoded : readWithLibpng(source, why);
    std::vector<uint8_t>().swap(source.file);
    std::vector<uint8_t>().swap(source.layout.palette);
    return decoded;
}

}  // namespace engine::png
