#include "engine/textures/png_writer.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine::png {
namespace {

// Everything one encode owns lives here, outside the frame libpng jumps back into, so an error's
// longjmp never skips a destructor.
struct Writing {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<png_bytep> rows;
    std::vector<uint8_t> bytes;   // the encoded file
    std::string why;

    ~Writing() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

void onError(png_structp png, png_const_charp message) {
    static_cast<Writing*>(png_get_error_ptr(png))->why = message;
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

void appendBytes(png_structp png, png_bytep data, png_size_t count) {
    auto& bytes = static_cast<Writing*>(png_get_io_ptr(png))->bytes;
    bytes.insert(bytes.end(), data, data + count);
}

void flushNothing(png_structp) {}

bool encode(Writing& w, const ImageView& pixels) {
    if (setjmp(png_jmpbuf(w.png))) return false;
    png_set_write_fn(w.png, &w, appendBytes, flushNothing);
    // A photo is taken while the child plays: the fastest deflate and one fixed filter write a
    // 640 x 960 frame of painted art six times faster than the defaults, for a file 9% larger.
    png_set_compression_level(w.png, 1);
    png_set_filter(w.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(w.png, w.info, png_uint_32(pixels.width), png_uint_32(pixels.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(w.png, w.info);
    png_write_image(w.png, w.rows.data());
    png_write_end(w.png, nullptr);
    return true;
}

std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

// Every byte to `fd`, then to the disk: a short write or a full disk is a failure, not a success.
bool writeAll(int fd, const std::vector<uint8_t>& bytes, std::string& why) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            why = systemError("write");
            return false;
        }
        done += size_t(n);
    }
    if (::fsync(fd) != 0) {
        why = systemError("flush");
        return false;
    }
    return true;
}

}  // namespace

bool writeFile(const std::string& path, const ImageView& pixels, std::string& why) {
    if (pixels.empty()) {
        why = "no pixels";
        return false;
    }
    Writing w;
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &w, onError, onWarning);
    if (w.png) w.info = png_create_info_struct(w.png);
    if (!w.info) {
        why = "out of memory for the encoder";
        return false;
    }
    w.rows.resize(size_t(pixels.height));
    for (int y = 0; y < pixels.height; ++y) w.rows[size_t(y)] = pixels.row(y);
    if (!encode(w, pixels)) {
        why = "cannot encode: " + w.why;
        return false;
    }

    const std::string partial = path + ".part";
    int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = systemError("cannot create \"" + partial + "\"");
        return false;
    }
    bool ok = writeAll(fd, w.bytes, why);
    if (::close(fd) != 0 && ok) {
        why = systemError("close");
        ok = false;
    }
    if (ok && std::rename(partial.c_str(), path.c_str()) != 0) {
        why = systemError("cannot replace \"" + path + "\"");
        ok = false;
    }
    if (!ok) ::unlink(partial.c_str());
    return ok;
}

}  // namespace engine::png
