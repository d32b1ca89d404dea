#include "engine/store/wal_log.h"

#include <map>
#include <vector>

namespace engine::wal {
namespace {

const size_t HeaderSize = 32;
const size_t FrameHeaderSize = 24;
const uint32_t Magic = 0x377f0682;  // the low bit says the checksums read words big-endian
const uint32_t Version = 3007000;

uint32_t bigEndian(const std::string& bytes, size_t at) {
    auto b = [&](size_t i) { return uint32_t(static_cast<unsigned char>(bytes[at + i])); };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

uint32_t word(const std::string& bytes, size_t at, bool big) {
    if (big) return bigEndian(bytes, at);
    auto b = [&](size_t i) { return uint32_t(static_cast<unsigned char>(bytes[at + i])); };
    return b(3) << 24 | b(2) << 16 | b(1) << 8 | b(0);
}

struct Sum {
    uint32_t s0 = 0, s1 = 0;
    bool operator==(const Sum&) const = default;
};

// The log's running checksum over `count` bytes (a multiple of 8) from `at`.
Sum checksum(const std::string& bytes, size_t at, size_t count, bool big, Sum sum) {
    for (size_t i = at; i < at + count; i += 8) {
        sum.s0 += word(bytes, i, big) + sum.s1;
        sum.s1 += word(bytes, i + 4, big) + sum.s0;
    }
    return sum;
}

bool validPageSize(uint32_t size) { return size >= 512 && size <= 65536 && (size & (size - 1)) == 0; }

// The page size a database file's own header gives (0 when it has none).
uint32_t databasePageSize(const std::string& database) {
    if (database.size() < 100) return 0;
    uint32_t size = uint32_t(static_cast<unsigned char>(database[16])) << 8 | static_cast<unsigned char>(database[17]);
    if (size == 1) size = 65536;
    return validPageSize(size) ? size : 0;
}

struct Frame {
    size_t offset;      // of its header
    uint32_t page;
    uint32_t commitPages;  // non-zero on the last frame of a commit
    bool intact;        // its checksum follows from the frames before it
};

struct Log {
    uint32_t pageSize = 0;
    bool headerSound = false;
    std::vector<Frame> frames;   // of this generation of the log (its salts), in order
};

// Every frame of the log's current generation, each marked intact or not. A frame that is not
// intact still passes its stored checksum on, so the frames after a damaged one can be told
// intact: that is what SQLite, which stops at the first bad frame, cannot see.
Log parse(const std::string& bytes, const std::string& database) {
    Log log;
    if (bytes.size() < HeaderSize + FrameHeaderSize) return log;
    const uint32_t magic = bigEndian(bytes, 0);
    const bool big = magic == (Magic | 1) || (magic != Magic && (magic & 1));
    const Sum stored{bigEndian(bytes, 24), bigEndian(bytes, 28)};
    log.headerSound = (magic | 1) == (Magic | 1) && bigEndian(bytes, 4) == Version &&
                      validPageSize(bigEndian(bytes, 8)) && checksum(bytes, 0, 24, big, {}) == stored;
    log.pageSize = validPageSize(bigEndian(bytes, 8)) ? bigEndian(bytes, 8) : databasePageSize(database);
    if (!log.pageSize) return log;
    // With a damaged header, its salts may be the damage: the first frame's are taken instead.
    const size_t saltAt = log.headerSound ? 16 : HeaderSize + 8;
    const uint32_t salt1 = bigEndian(bytes, saltAt), salt2 = bigEndian(bytes, saltAt + 4);
    Sum running = stored;
    for (size_t at = HeaderSize; at + FrameHeaderSize + log.pageSize <= bytes.size();
         at += FrameHeaderSize + log.pageSize) {
        if (bigEndian(bytes, at + 8) != salt1 || bigEndian(bytes, at + 12) != salt2) break;
        Sum sum = checksum(bytes, at, 8, big, running);
        sum = checksum(bytes, at + FrameHeaderSize, log.pageSize, big, sum);
        const Sum frameStored{bigEndian(bytes, at + 16), bigEndian(bytes, at + 20)};
        log.frames.push_back({at, bigEndian(bytes, at), bigEndian(bytes, at + 4), sum == frameStored});
        running = frameStored;
    }
    return log;
}

std::string pageAt(const std::string& database, uint32_t page, uint32_t size) {
    const size_t at = size_t(page - 1) * size;
    if (at >= database.size()) return std::string(size, '\0');
    std::string bytes = database.substr(at, size);
    bytes.resize(size, '\0');
    return bytes;
}

}  // namespace

Reading read(const std::string& bytes, const std::string& database) {
    Reading reading;
    const Log log = parse(bytes, database);
    reading.pageSize = log.pageSize;
    size_t firstBad = log.headerSound ? log.frames.size() : 0;
    for (size_t i = 0; i < firstBad; ++i)
        if (!log.frames[i].intact) firstBad = i;
    for (size_t i = 0; i < firstBad; ++i)
        if (log.frames[i].commitPages) {
            reading.readableFrames = i + 1;
            reading.readablePages = log.frames[i].commitPages;
        }
    // Past the first bad frame: the intact commits, and whether their pages differ from what the
    // readable state holds (pages already copied into the database lose nothing).
    std::map<uint32_t, size_t> latest;   // page -> frame holding its newest intact copy
    std::map<uint32_t, size_t> readable;
    for (size_t i = 0; i < log.frames.size(); ++i) {
        const Frame& f = log.frames[i];
        if (i < reading.readableFrames) readable[f.page] = i;
        if (f.intact) latest[f.page] = i;
        if (i >= reading.readableFrames && f.intact && f.commitPages) ++reading.unreadableCommits;
    }
    if (!reading.unreadableCommits) return reading;
    auto pageBytes = [&](size_t frame) { return bytes.substr(log.frames[frame].offset + FrameHeaderSize, log.pageSize); };
    for (const auto& [page, frame] : latest) {
        if (frame < reading.readableFrames) continue;
        auto seen = readable.find(page);
        const std::string now = seen != readable.end() ? pageBytes(seen->second) : pageAt(database, page, log.pageSize);
        if (now != pageBytes(frame)) reading.changesLost = true;
    }
    return reading;
}

std::string committedImage(const std::string& bytes, const std::string& database, const Reading& reading) {
    std::string image = database;
    if (!reading.readablePages) return image;
    const Log log = parse(bytes, database);
    image.resize(size_t(reading.readablePages) * log.pageSize, '\0');
    for (size_t i = 0; i < reading.readableFrames; ++i) {
        const Frame& f = log.frames[i];
        if (f.page > reading.readablePages) continue;   // cut off by a later commit's smaller size
        image.replace(size_t(f.page - 1) * log.pageSize, log.pageSize, bytes, f.offset + FrameHeaderSize, log.pageSize);
    }
    return image;
}

}  // namespace engine::wal
