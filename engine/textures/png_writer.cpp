#include "engine/textures/png_writer.h"

#include <fcntl.h>
#include <libdeflate.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace engine::png {
namespace {

// A photo is taken while the child plays, so it is written the fast way: every row with the Sub
// filter (each byte less the one a pixel to its left) and the whole image deflated in one call at
// libdeflate's fastest level. A 640 x 960 frame of painted art takes about 12 ms, where libpng's
// defaults took 244 ms and zlib's fastest level 37 ms, for a file of about the same size.
const int CompressionLevel = 1;
const uint8_t SubFilter = 1;
const uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

void putBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

// Length, type, data and the CRC of type and data.
void putChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size) {
    putBigEndian(out, uint32_t(size));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    putBigEndian(out, libdeflate_crc32(0, out.data() + typeAt, size + 4));
}

struct FreeCompressor {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

// The whole PNG file, or empty with `why` set.
std::vector<uint8_t> encode(const ImageView& pixels, std::string& why) {
    const size_t rowBytes = size_t(pixels.width) * 4;
    std::vector<uint8_t> filtered((rowBytes + 1) * size_t(pixels.height));
    for (int y = 0; y < pixels.height; ++y) {
        const uint8_t* in = pixels.row(y);
        uint8_t* out = filtered.data() + size_t(y) * (rowBytes + 1);
        out[0] = SubFilter;
        std::memcpy(out + 1, in, 4);
        for (size_t i = 4; i < rowBytes; ++i) out[1 + i] = uint8_t(in[i] - in[i - 4]);
    }
    std::unique_ptr<libdeflate_compressor, FreeCompressor> compressor(libdeflate_alloc_compressor(CompressionLevel));
    if (!compressor) {
        why = "out of memory for the encoder";
        return {};
    }
    std::vector<uint8_t> deflated(libdeflate_zlib_compress_bound(compressor.get(), filtered.size()));
    deflated.resize(libdeflate_zlib_compress(compressor.get(), filtered.data(), filtered.size(), deflated.data(),
                                             deflated.size()));
    if (deflated.empty()) {
        why = "cannot deflate the pixels";
        return {};
    }

    std::vector<uint8_t> header;   // 8-bit RGBA, not interlaced
    putBigEndian(header, uint32_t(pixels.width));
    putBigEndian(header, uint32_t(pixels.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});
    std::vector<uint8_t> file(Signature, Signature + sizeof Signature);
    file.reserve(deflated.size() + 64);
    putChunk(file, "IHDR", header.data(), header.size());
    putChunk(file, "IDAT", deflated.data(), deflated.size());
    putChunk(file, "IEND", nullptr, 0);
    return file;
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
    std::string problem;
    const std::vector<uint8_t> bytes = encode(pixels, problem);
    if (bytes.empty()) {
        why = "cannot encode: " + problem;
        return false;
    }

    // Only a regular file is replaced: a device, a pipe or a folder under the name stays as it is.
    struct stat target;
    if (::lstat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode)) {
        why = "\"" + path + "\" is there and is not a regular file; left as it is";
        return false;
    }
    // The file beside it is made new, never opened through a link: a name planted there (a link
    // to a file elsewhere) is removed, not written through. One left by a crash goes the same way.
    const std::string partial = path + ".part";
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(partial.c_str(), flags, 0644);
    if (fd < 0 && errno == EEXIST && ::unlink(partial.c_str()) == 0) fd = ::open(partial.c_str(), flags, 0644);
    if (fd < 0) {
        why = systemError("cannot create \"" + partial + "\"");
        return false;
    }
    bool ok = writeAll(fd, bytes, why);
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
