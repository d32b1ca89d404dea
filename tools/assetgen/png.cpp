// PNG files through libpng. Nothing that varies (no time, no text chunks) is written, so the same
// pixels always give the same bytes. A picture of at most 256 colours is written with a palette at
// the fewest bits per pixel that hold them, unfiltered: inflating is most of a picture's load
// time, and a 4-bit palette picture inflates to an eighth of its RGBA size. Any other picture is
// 8-bit RGBA with libpng's adaptive row filters, as a painting tool would save it.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <map>

#include "tools/assetgen/assetgen.h"

namespace assetgen {

namespace {

constexpr size_t MaxPaletteColours = 256;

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

int bitsFor(size_t colours) {
    if (colours <= 2) return 1;
    if (colours <= 4) return 2;
    if (colours <= 16) return 4;
    return 8;
}

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Rows of palette indices packed from the high bits of each byte.
std::vector<uint8_t> packedRows(const Image& image, const std::map<uint32_t, uint8_t>& index, int bits, size_t rowBytes) {
    std::vector<uint8_t> rows(rowBytes * image.height, 0);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            uint8_t i = index.at(colourAt(image, static_cast<size_t>(y) * image.width + x));
            size_t bit = static_cast<size_t>(x) * bits;
            rows[y * rowBytes + bit / 8] |= static_cast<uint8_t>(i << (8 - bits - bit % 8));
        }
    return rows;
}

// What the file will hold, worked out before libpng is involved: libpng reports errors by
// jumping back to setjmp, which must not skip anything that needs destroying.
struct Layout {
    int bits = 8, colourType = PNG_COLOR_TYPE_RGBA;
    std::vector<png_color> palette;
    std::vector<png_byte> alpha;   // empty when the palette is opaque
    size_t rowBytes = 0;
    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
};

Layout layoutOf(const Image& image, bool allowPalette) {
    Layout layout;
    std::map<uint32_t, uint8_t> index;
    std::vector<uint32_t> colours;
    if (allowPalette && paletteOf(image, index, colours) && !colours.empty()) {
        layout.bits = bitsFor(colours.size());
        layout.colourType = PNG_COLOR_TYPE_PALETTE;
        bool translucent = false;
        for (uint32_t c : colours) {
            layout.palette.push_back({png_byte(c >> 24), png_byte(c >> 16), png_byte(c >> 8)});
            layout.alpha.push_back(png_byte(c));
            translucent = translucent || png_byte(c) != 0xFF;
        }
        if (!translucent) layout.alpha.clear();
        layout.rowBytes = (static_cast<size_t>(image.width) * layout.bits + 7) / 8;
        layout.pixels = packedRows(image, index, layout.bits, layout.rowBytes);
    } else {
        layout.rowBytes = static_cast<size_t>(image.width) * 4;
        layout.pixels = image.rgba;
    }
    for (int y = 0; y < image.height; ++y) layout.rows.push_back(layout.pixels.data() + y * layout.rowBytes);
    return layout;
}

bool write(const Image& image, Layout& layout, std::vector<uint8_t>& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, appendBytes, nullptr);
    png_set_IHDR(png, info, image.width, image.height, layout.bits, layout.colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (layout.colourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, layout.palette.data(), static_cast<int>(layout.palette.size()));
        if (!layout.alpha.empty()) png_set_tRNS(png, info, layout.alpha.data(), static_cast<int>(layout.alpha.size()), nullptr);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level(png, 9);
    }
    png_set_rows(png, info, layout.rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::vector<uint8_t> encodePng(const Image& image, bool palette) {
    Layout layout = layoutOf(image, palette);
    std::vector<uint8_t> out;
    out.reserve(layout.pixels.size() / 2);
    if (!write(image, layout, out)) out.clear();
    return out;
}

bool decodePng(const std::string& path, Image& out, std::string& why) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        why = path + ": " + image.message;
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    Image pixels(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, pixels.rgba.data(), 0, nullptr)) {
        why = path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    out = std::move(pixels);
    return true;
}

}  // namespace assetgen
