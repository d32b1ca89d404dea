#pragma once
// Where asset files come from: a folder of the file system, or whatever a host serves by name
// (an app package). A source is asked for one file at a time by its path inside the pack.
#include <memory>
#include <string>

#include "engine/files/asset_file.h"

namespace engine {

class AssetSource {
public:
    virtual ~AssetSource() = default;
    // `path` is relative, folded and inside the pack ("scenes/mainPage.csb"). Null with `problem`
    // empty when the source has no such file; null with `problem` set when it has one that cannot
    // be opened. `where` names the file in error lines (a full path, or the name as served).
    virtual std::unique_ptr<AssetFile> open(const std::string& path, std::string& where, std::string& problem) = 0;
};

// The files under one folder.
class FolderSource : public AssetSource {
public:
    explicit FolderSource(std::string root) : root_(std::move(root)) {}
    const std::string& root() const { return root_; }
    std::unique_ptr<AssetFile> open(const std::string& path, std::string& where, std::string& problem) override;
    std::string pathOf(const std::string& path) const;   // the file's full path

private:
    std::string root_;
};

}  // namespace engine
