#pragma once
// An asset pack in a zip file, served to the game through the embedding API's asset reader, as an
// app serves the pack from its package: --assets-zip. Read with libzip.
#include <memory>
#include <mutex>
#include <string>

#include "platform/bobbinfair.h"

typedef struct zip zip_t;

namespace desktop {

class ZipAssets {
public:
    // Null with the reason when the file is not a zip archive that can be read.
    static std::unique_ptr<ZipAssets> open(const std::string& path, std::string& why);
    ~ZipAssets();
    ZipAssets(const ZipAssets&) = delete;
    ZipAssets& operator=(const ZipAssets&) = delete;

    // Serves the archive's files by their paths in it; valid while this object lives.
    bobbinfair_asset_reader reader();

private:
    explicit ZipAssets(zip_t* archive) : archive_(archive) {}
    zip_t* archive_;
    std::mutex lock_;   // one archive, read by the engine thread and by delivering threads
};

}  // namespace desktop
