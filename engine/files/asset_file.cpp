/*
 * Opens regular files through POSIX descriptors and reads an AssetFile under strict length checks.
 * readWhole holds the stated size against the cap and hands over to readRest, which grows the
 * buffer to that size, fills it through readExactly, then asks for one byte more. The file keeps
 * its own reading position, so the buffer given to readRest must hold just the bytes already taken
 * from it.
 */
#include "engine/files/asset_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace engine {
namespace {

class LocalFile : public AssetFile {
public:
    LocalFile(int fd, uint64_t size) : fd_(fd), size_(size) {}
    ~LocalFile() override { ::close(fd_); }
    LocalFile(const LocalFile&) = delete;
    LocalFile& operator=(const LocalFile&) = delete;

    uint64_t size() const override { return size_; }
    long long read(void* out, size_t count) override {
        for (;;) {
            ssize_t got = ::read(fd_, out, count);
            if (got >= 0) return got;
            // A signal that arrives before any byte was read is not a failure, so the same read is
            // tried again.
            if (errno == EINTR) continue;
            failure_ = std::strerror(errno);
            return -1;
        }
    }
    std::string failure() const override { return failure_; }

private:
    int fd_;
    uint64_t size_;
    std::string failure_;
};

}  // namespace

std::unique_ptr<AssetFile> openLocalFile(const std::string& path, std::string& problem) {
    problem.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means a parent in the path is not a folder, so the file is as absent as with
        // ENOENT. The empty problem lets Files::read answer Missing instead of Failed.
        if (errno != ENOENT && errno != ENOTDIR) problem = "cannot open " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {   // a folder is not a file
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<LocalFile>(fd, uint64_t(st.st_size));
}

bool readExactly(AssetFile& file, void* out, size_t count, std::string& why) {
    auto* at = static_cast<uint8_t*>(out);
    for (size_t done = 0; done < count;) {
        long long got = file.read(at + done, count - done);
        if (got < 0) {
            why = "a read failed: " + file.failure();
            return false;
        }
        // With 10 bytes wanted and 4 done, a read claiming 7 would take done to 11, and count -
        // done would wrap around.
        if (got == 0 || size_t(got) > count - done) {
            why = got == 0 ? "the file ends after " + std::to_string(done) + " of its " + sizeText(file.size())
                           : "a read gave more bytes than were asked for";
            return false;
        }
        done += size_t(got);
    }
    return true;
}

bool readRest(AssetFile& file, Bytes& out, std::string& why) {
    const uint64_t size = file.size();
    const size_t already = out.size();
    // With 100 bytes in `out` and a stated size of 60, the resize below would cut off bytes
    // already read.
    if (size < already) {
        why = "the file is longer than its size of " + sizeText(size);
        return false;
    }
    try {
        // Compared as 64-bit values, before the cast to size_t can shorten a size on a 32-bit
        // build.
        if (size > out.max_size()) throw std::bad_alloc();
        out.resize(size_t(size));
    } catch (const std::exception&) {
        why = "out of memory for the file's " + sizeText(size);
        return false;
    }
    // On failure `out` keeps its full size, so its length does not tell how much was read.
    if (!readExactly(file, out.data() + already, out.size() - already, why)) return false;
    // A source that said too little is caught here, rather than leaving part of the file unread.
    uint8_t more;
    long long past = file.read(&more, 1);
    if (past != 0) {
        why = past < 0 ? "a read failed: " + file.failure() : "the file is longer than its size of " + sizeText(size);
        return false;
    }
    return true;
}

bool readWhole(AssetFile& file, Bytes& out, uint64_t cap, std::string& why) {
    out.clear();
    if (file.size() > cap) {
        why = "the file is " + sizeText(file.size()) + ", over the limit of " + sizeText(cap);
        return false;
    }
    return readRest(file, out, why);
}

std::string sizeText(uint64_t bytes) {
    constexpr uint64_t MB = 1 << 20;
    // 16777216 gives "16 MB", while 1572864 is no whole number of megabytes and is written out in
    // bytes.
    if (bytes >= MB && bytes % MB == 0) return std::to_string(bytes / MB) + " MB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

}  // namespace engine
