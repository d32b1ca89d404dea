#include "engine/textures/png_writer.h"

#include <fcntl.h>
#include <libdeflate.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine::png {
namespace {

// A photo is taken while the child plays, so it is written the fast way: every row with the Sub
// filter (each byte less the one a pixel to its left) and the whole image deflated in one call at
// libdeflate's fastest level. A 640 x 960 frame of painted art takes about 12 ms, where libpng's
// defaults took 244 ms and zlib's fastest level 37 ms, for a file of about the same size.
const int CompressionLevel = 1;
const uint8_t SubFilter = 1;
const uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The encoder's screen-sized buffers (the filtered rows, the file) are memory of their own from
// the system, given back whole once the photo is written: from the heap of the thread that
// writes, freed buffers this large would stay resident beside the game's.
class Mapped {
public:
    explicit Mapped(size_t bytes) {
        void* p = bytes ? ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0) : MAP_FAILED;
        if (p != MAP_FAILED) {
            data_ = static_cast<uint8_t*>(p);
            size_ = bytes;
        }
    }
    ~Mapped() {
        if (data_) ::munmap(data_, size_);
    }
    Mapped(const Mapped&) = delete;
    Mapped& operator=(const Mapped&) = delete;
    uint8_t* data() const { return data_; }
    explicit operator bool() const { return data_ != nullptr; }

private:
    uint8_t* data_ = nullptr;
    size_t size_ = 0;
};

uint8_t* putBigEndian(uint8_t* out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) *out++ = uint8_t(value >> shift);
    return out;
}

// A chunk whose data already lies at `at + 8`: its length and type before, the CRC of type and
// data after. Where the next chunk starts.
uint8_t* putChunk(uint8_t* at, const char type[4], size_t size) {
    putBigEndian(at, uint32_t(size));
    std::memcpy(at + 4, type, 4);
    return putBigEndian(at + 8 + size, libdeflate_crc32(0, at + 4, size + 4));
}

struct FreeCompressor {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

constexpr size_t ChunkFrame = 12;                               // length, type, CRC
constexpr size_t HeaderBytes = 13;
constexpr size_t BeforePixels = sizeof Signature + ChunkFrame + HeaderBytes + 8;   // up to the IDAT data
constexpr size_t AfterPixels = 4 + ChunkFrame;                  // the IDAT CRC, IEND

// The whole PNG file into `file` (the deflated pixels go straight into it, between the chunks
// before and after them), its size; 0 with `why` set.
size_t encode(const ImageView& pixels, std::unique_ptr<Mapped>& file, std::string& why) {
    const size_t rowBytes = size_t(pixels.width) * 4, filteredBytes = (rowBytes + 1) * size_t(pixels.height);
    Mapped filtered(filteredBytes);
    std::unique_ptr<libdeflate_compressor, FreeCompressor> compressor(libdeflate_alloc_compressor(CompressionLevel));
    if (!filtered || !compressor) {
        why = "out of memory for the encoder";
        return 0;
    }
    for (int y = 0; y < pixels.height; ++y) {
        const uint8_t* in = pixels.row(y);
        uint8_t* out = filtered.data() + size_t(y) * (rowBytes + 1);
        out[0] = SubFilter;
        std::memcpy(out + 1, in, 4);
        for (size_t i = 4; i < rowBytes; ++i) out[1 + i] = uint8_t(in[i] - in[i - 4]);
    }
    // Room for the worst case; only the pages the deflated bytes reach are ever touched.
    const size_t bound = libdeflate_zlib_compress_bound(compressor.get(), filteredBytes);
    file = std::make_unique<Mapped>(BeforePixels + bound + AfterPixels);
    if (!*file) {
        why = "out of memory for the encoder";
        return 0;
    }
    uint8_t* at = file->data();
    const size_t deflated = libdeflate_zlib_compress(compressor.get(), filtered.data(), filteredBytes,
                                                     at + BeforePixels, bound);
    if (deflated == 0) {
        why = "cannot deflate the pixels";
        return 0;
    }
    std::memcpy(at, Signature, sizeof Signature);
    at += sizeof Signature;
    uint8_t* header = putBigEndian(putBigEndian(at + 8, uint32_t(pixels.width)), uint32_t(pixels.height));
    const uint8_t rgba8[5] = {8, 6, 0, 0, 0};   // 8-bit RGBA, not interlaced
    std::memcpy(header, rgba8, sizeof rgba8);
    at = putChunk(at, "IHDR", HeaderBytes);
    at = putChunk(at, "IDAT", deflated);
    at = putChunk(at, "IEND", 0);
    return size_t(at - file->data());
}

std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

// Every byte to `fd`, then to the disk: a short write or a full disk is a failure, not a success.
bool writeAll(int fd, const uint8_t* bytes, size_t size, std::string& why) {
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, bytes + done, size - done);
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
    std::unique_ptr<Mapped> bytes;
    const size_t size = encode(pixels, bytes, problem);
    if (size == 0) {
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
    bool ok = writeAll(fd, bytes->data(), size, why);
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
