#include "engine/textures/png_reader.h"

#include <png.h>

#include <climits>
#include <csetjmp>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine::png {
namespace {

constexpr size_t SignatureBytes = 8;

// Everything one decode owns lives here, outside the frame libpng jumps back into, so an error's
// longjmp never skips a destructor.
struct Reading {
    std::vector<uint8_t> file;
    size_t at = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<png_bytep> rows;
    Pixels pixels;
    std::string why;

    ~Reading() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

void onError(png_structp png, png_const_charp message) {
    static_cast<Reading*>(png_get_error_ptr(png))->why = message;
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}   // a decodable file is not worth a line

void readBytes(png_structp png, png_bytep out, png_size_t count) {
    Reading& r = *static_cast<Reading*>(png_get_io_ptr(png));
    if (count > r.file.size() - r.at) png_error(png, "the file ends early");
    std::memcpy(out, r.file.data() + r.at, count);
    r.at += count;
}

// Any colour type, bit depth or interlacing becomes 8-bit RGBA.
bool decode(Reading& r) {
    if (setjmp(png_jmpbuf(r.png))) return false;
#ifdef PNG_IGNORE_ADLER32
    png_set_option(r.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_set_read_fn(r.png, &r, readBytes);
    png_read_info(r.png, r.info);
    png_uint_32 width = png_get_image_width(r.png, r.info), height = png_get_image_height(r.png, r.info);
    if (width > INT_MAX / 4 || height > INT_MAX) png_error(r.png, "the picture is too large");
    png_set_expand(r.png);   // palette and low-bit grey to 8 bits, transparency to alpha
    png_set_strip_16(r.png);
    png_set_gray_to_rgb(r.png);
    png_set_add_alpha(r.png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(r.png);
    png_read_update_info(r.png, r.info);
    size_t rowBytes = size_t(width) * 4;
    if (png_get_rowbytes(r.png, r.info) != rowBytes) png_error(r.png, "unexpected row layout");

    r.pixels.rgba.reset(static_cast<uint8_t*>(std::malloc(rowBytes * height)));
    if (!r.pixels.rgba) png_error(r.png, "out of memory for the pixels");
    r.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) r.rows[y] = r.pixels.rgba.get() + rowBytes * y;
    png_read_image(r.png, r.rows.data());
    png_read_end(r.png, nullptr);
    r.pixels.width = int(width);
    r.pixels.height = int(height);
    return true;
}

}  // namespace

Outcome decodeFile(const std::string& path, Pixels& out, std::string& why) {
    Reading r;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            why = "cannot open " + path;
            return Outcome::Failed;
        }
        r.file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) {
            why = "cannot read " + path;
            return Outcome::Failed;
        }
    }
    if (r.file.size() < SignatureBytes || png_sig_cmp(r.file.data(), 0, SignatureBytes) != 0) return Outcome::NotPng;
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, onError, onWarning);
    if (r.png) r.info = png_create_info_struct(r.png);
    if (!r.info) {
        why = "out of memory for the decoder";
        return Outcome::Failed;
    }
    if (!decode(r)) {
        why = r.why;
        return Outcome::Failed;
    }
    out = std::move(r.pixels);
    return Outcome::Decoded;
}

}  // namespace engine::png
