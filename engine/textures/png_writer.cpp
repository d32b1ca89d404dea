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

// One row's Sub filter: its filter byte, then each byte less the one a pixel to its left.
void filterRow(const uint8_t* in, size_t rowBytes, uint8_t* out) {
    out[0] = SubFilter;
    std::memcpy(out + 1, in, 4);
    for (size_t i = 4; i < rowBytes; ++i) out[1 + i] = uint8_t(in[i] - in[i - 4]);
}

// The filter undone: each pixel is its filtered bytes plus the pixel to its left, byte by byte
// (the four bytes of a pixel added at once, no carry from one into the next).
void unfilterRow(const uint8_t* in, size_t rowBytes, uint8_t* out) {
    uint32_t left = 0;
    for (size_t i = 0; i < rowBytes; i += 4) {
        uint32_t bytes;
        std::memcpy(&bytes, in + i, 4);
        left = ((bytes & 0x7f7f7f7fu) + (left & 0x7f7f7f7fu)) ^ ((bytes ^ left) & 0x80808080u);
        std::memcpy(out + i, &left, 4);
    }
}

// The whole PNG file of Sub-filtered rows (the filter byte and width * 4 bytes each) into `file`
// (the deflated rows go straight into it, between the chunks before and after them), its size;
// 0 with `why` set.
size_t encode(const uint8_t* filtered, int width, int height, std::unique_ptr<Mapped>& file, std::string& why) {
    const size_t filteredBytes = (size_t(width) * 4 + 1) * size_t(height);
    std::unique_ptr<libdeflate_compressor, FreeCompressor> compressor(libdeflate_alloc_compressor(CompressionLevel));
    if (!compressor) {
        why = "out of memory for the encoder";
        return 0;
    }
    // Room for the worst case; only the pages the deflated bytes reach are ever touched.
    const size_t bound = libdeflate_zlib_compress_bound(compressor.get(), filteredBytes);
    file = std::make_unique<Mapped>(BeforePixels + bound + AfterPixels);
    if (!*file) {
        why = "out of memory for the encoder";
        return 0;
    }
    uint8_t* at = file->data();
    const size_t deflated = libdeflate_zlib_compress(compressor.get(), filtered, filteredBytes, at + BeforePixels, bound);
    if (deflated == 0) {
        why = "cannot deflate the pixels";
        return 0;
    }
    std::memcpy(at, Signature, sizeof Signature);
    at += sizeof Signature;
    uint8_t* header = putBigEndian(putBigEndian(at + 8, uint32_t(width)), uint32_t(height));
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

// The encoded file to `path`, whole or not at all.
bool writeBytes(const std::string& path, const uint8_t* bytes, size_t size, std::string& why) {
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
    bool ok = writeAll(fd, bytes, size, why);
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

bool writeFile(const std::string& path, const ImageView& pixels, std::string& why) {
    if (pixels.empty()) {
        why = "no pixels";
        return false;
    }
    const size_t rowBytes = size_t(pixels.width) * 4;
    Mapped filtered((rowBytes + 1) * size_t(pixels.height));
    if (!filtered) {
        why = "cannot encode: out of memory for the encoder";
        return false;
    }
    for (int y = 0; y < pixels.height; ++y) filterRow(pixels.row(y), rowBytes, filtered.data() + size_t(y) * (rowBytes + 1));
    std::string problem;
    std::unique_ptr<Mapped> bytes;
    const size_t size = encode(filtered.data(), pixels.width, pixels.height, bytes, problem);
    if (size == 0) {
        why = "cannot encode: " + problem;
        return false;
    }
    return writeBytes(path, bytes->data(), size, why);
}

bool writeFileInPlace(const std::string& path, Pixels& pixels, std::string& why) {
    if (!pixels.rgba || pixels.width <= 0 || pixels.height <= 0) {
        why = "no pixels";
        return false;
    }
    // Row y moves from y * rowBytes to y * (rowBytes + 1), its filter byte first, into the
    // RowSlack bytes a row the pixels have after them: the last row first, so a row is moved
    // before the one below it lands over it. Undone the other way round once deflated.
    const size_t rowBytes = size_t(pixels.width) * 4;
    uint8_t* base = pixels.rgba.get();
    std::vector<uint8_t> row(rowBytes + 1);
    for (int y = pixels.height - 1; y >= 0; --y) {
        filterRow(base + size_t(y) * rowBytes, rowBytes, row.data());
        std::memmove(base + size_t(y) * (rowBytes + 1), row.data(), rowBytes + 1);
    }
    std::string problem;
    std::unique_ptr<Mapped> bytes;
    const size_t size = encode(base, pixels.width, pixels.height, bytes, problem);
    for (int y = 0; y < pixels.height; ++y) {
        unfilterRow(base + size_t(y) * (rowBytes + 1) + 1, rowBytes, row.data());
        std::memmove(base + size_t(y) * rowBytes, row.data(), rowBytes);
    }
    if (size == 0) {
        why = "cannot encode: " + problem;
        return false;
    }
    return writeBytes(path, bytes->data(), size, why);
}

}  // namespace engine::png
