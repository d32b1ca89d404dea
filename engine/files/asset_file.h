#pragma once
// One asset file opened for reading front to back, whatever holds it (a folder, an app package
// read through the host): its size is known first, so a reader can read a file's first bytes and
// decide from them before it reads, or allocates for, the whole file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

using Bytes = std::vector<uint8_t>;

// The most a layout or particle file may hold, checked before any of it is read: the largest real
// one is under 60 kB, and a huge one would cost its size twice over before it could be refused.
inline constexpr uint64_t MaxDocumentBytes = uint64_t(16) << 20;

class AssetFile {
public:
    virtual ~AssetFile() = default;
    // Bytes in the file, as its source said when opening it (a source may be wrong: every read
    // below checks the file ends where its size says).
    virtual uint64_t size() const = 0;
    // Up to `count` of the bytes that follow: the count read, 0 at the end, -1 on a failure.
    virtual long long read(void* out, size_t count) = 0;
    // Why the last read failed, for an error line.
    virtual std::string failure() const = 0;
};

// A file of the local file system; null with `problem` set when it exists but cannot be opened,
// null with `problem` empty when it is not there or is not a regular file.
std::unique_ptr<AssetFile> openLocalFile(const std::string& path, std::string& problem);

// The next `count` bytes, exactly; false with `why` when the file gives fewer or fails.
bool readExactly(AssetFile& file, void* out, size_t count, std::string& why);

// What remains of a file after the `out.size()` bytes already read, appended to `out`, up to the
// file's size and no further; false with `why` when the memory for it cannot be had, when a read
// fails or comes up short, or when the file goes on past its size. Never throws.
bool readRest(AssetFile& file, Bytes& out, std::string& why);

// A whole file of at most `cap` bytes, checked before a byte is read.
bool readWhole(AssetFile& file, Bytes& out, uint64_t cap, std::string& why);

// "16 MB", "1200 bytes": a size in an error line.
std::string sizeText(uint64_t bytes);

}  // namespace engine
