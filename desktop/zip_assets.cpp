/*
 * Opens a zip archive and exposes it as a table of plain callbacks that carry the ZipAssets as
 * their user pointer. Every call into the archive after opening takes the object's lock, because
 * libzip does not guard one archive against concurrent use. Each successful open allocates an Open
 * that the matching close frees, and that close must come while the ZipAssets still lives.
 */
#include "desktop/zip_assets.h"

#include <zip.h>

namespace desktop {
namespace {

struct Open {
    zip_file_t* file;
    int64_t size;
};

ZipAssets& assetsOf(void* user) { return *static_cast<ZipAssets*>(user); }

}  // namespace

std::unique_ptr<ZipAssets> ZipAssets::open(const std::string& path, std::string& why) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!archive) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, error);
        // The text belongs to reason, so it is copied into why before zip_error_fini releases it.
        why = zip_error_strerror(&reason);
        zip_error_fini(&reason);
        return nullptr;
    }
    return std::unique_ptr<ZipAssets>(new ZipAssets(archive));
}

ZipAssets::~ZipAssets() { zip_discard(archive_); }

bobbinfair_asset_reader ZipAssets::reader() {
    bobbinfair_asset_reader r{};
    r.user = this;
    r.open = [](void* user, const char* name) -> void* {
        ZipAssets& assets = assetsOf(user);
        std::lock_guard<std::mutex> hold(assets.lock_);
        zip_stat_t stat;
        zip_stat_init(&stat);
        // libzip marks which fields it filled in; an entry of unknown size is refused like a
        // missing one.
        if (zip_stat(assets.archive_, name, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) return nullptr;
        zip_file_t* file = zip_fopen(assets.archive_, name, 0);
        return file ? new Open{file, int64_t(stat.size)} : nullptr;
    };
    // No lock here: the size is fixed when the file is opened.
    r.size = [](void*, void* file) -> int64_t { return static_cast<Open*>(file)->size; };
    r.read = [](void* user, void* file, void* out, size_t count) -> int64_t {
        std::lock_guard<std::mutex> hold(assetsOf(user).lock_);
        return zip_fread(static_cast<Open*>(file)->file, out, count);
    };
    r.close = [](void* user, void* file) {
        std::lock_guard<std::mutex> hold(assetsOf(user).lock_);
        zip_fclose(static_cast<Open*>(file)->file);
        delete static_cast<Open*>(file);
    };
    return r;
}

}  // namespace desktop
