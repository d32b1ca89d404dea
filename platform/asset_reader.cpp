/*
 * Adapts the host's C callbacks to the engine's asset interfaces. The source opens a handle and
 * asks its size once; the file object then owns the handle, reads through it and closes it on
 * destruction. The read position lives in the host's handle.
 */
#include "platform/asset_reader.h"

namespace {

class HostFile : public engine::AssetFile {
public:
    HostFile(const bobbinfair_asset_reader& reader, void* handle, uint64_t size)
        : reader_(reader), handle_(handle), size_(size) {}
    ~HostFile() override { reader_.close(reader_.user, handle_); }
    // A copy would close the same handle twice.
    HostFile(const HostFile&) = delete;
    HostFile& operator=(const HostFile&) = delete;

    uint64_t size() const override { return size_; }
    long long read(void* out, size_t count) override {
        const int64_t got = reader_.read(reader_.user, handle_, out, count);
        // Any negative result becomes -1, so -5 gives -1; 0, the end of the file, passes through.
        return got < 0 ? -1 : static_cast<long long>(got);
    }
    std::string failure() const override { return "the host's asset reader failed"; }

private:
    // Held by value, so an open file can outlive its source.
    bobbinfair_asset_reader reader_;
    void* handle_;
    uint64_t size_;
};

class HostSource : public engine::AssetSource {
public:
    explicit HostSource(const bobbinfair_asset_reader& reader) : reader_(reader) {}
    std::unique_ptr<engine::AssetFile> open(const std::string& path, std::string& where, std::string& problem) override {
        where = path;
        problem.clear();
        void* handle = reader_.open(reader_.user, path.c_str());
        // `problem` stays empty here, unlike the failure below.
        if (!handle) return nullptr;
        const int64_t size = reader_.size(reader_.user, handle);
        if (size < 0) {
            // No HostFile owns the handle yet, so it is closed by hand.
            reader_.close(reader_.user, handle);
            problem = "the host's asset reader gives no size for " + path;
            return nullptr;
        }
        return std::make_unique<HostFile>(reader_, handle, uint64_t(size));
    }

private:
    bobbinfair_asset_reader reader_;
};

}  // namespace

// `user` is not tested: it is only handed back to the host, so null is fine.
bool isUsable(const bobbinfair_asset_reader& reader) { return reader.open && reader.size && reader.read && reader.close; }

std::shared_ptr<engine::AssetSource> hostAssetSource(const bobbinfair_asset_reader& reader) {
    return std::make_shared<HostSource>(reader);
}
