#pragma once
// Asset look-up and reading: each asset source searched in order (the asset roots, or the host's
// reader in their place), the search folders appended after each; and the writable folder (the
// store, the photo), which is not an asset source and is used through its path.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/asset_file.h"
#include "engine/files/asset_source.h"

namespace engine {

// A name of an asset as the game and its files give it: relative, with no ".." anywhere in it, so it
// can only name a file inside the asset folders.
bool isAssetName(const std::string& name);

class Files {
public:
    // Asset roots, searched in order (the checked-in pack, then the generated pictures and sounds).
    void setRoots(const std::vector<std::string>& roots);
    const std::vector<std::string>& roots() const { return roots_; }
    // A host's own source (an app package) in place of the roots: every asset is read through it.
    void setSource(std::shared_ptr<AssetSource> source);
    void addSearchPath(const std::string& folder);   // relative to each root
    const std::vector<std::string>& searchPaths() const { return search_; }

    struct Opened {
        std::unique_ptr<AssetFile> file;   // null: no source has it, or none of its copies opens
        std::string where;                 // names the file opened in error lines
        std::string problem;               // why no copy opened ("" when none was found at all)
    };
    // The first copy of an asset through the search. A copy that is there but cannot be opened is
    // passed over for the next (a pack given before the built-in ones, file by file) and reported
    // through onProblem when a later copy opens; when none does, its problem comes back.
    Opened open(const std::string& name) const;
    std::function<void(const std::string&)> onProblem;

    enum class Read { Done, Missing, Failed };
    // A whole asset of at most `cap` bytes. Failed sets `why`, naming the file.
    Read read(const std::string& name, Bytes& out, std::string& why, uint64_t cap = UINT64_MAX) const;

    void setWritableDir(const std::string& dir);     // created when missing; ends with '/'
    const std::string& writableDir() const { return writable_; }

private:
    std::vector<std::string> roots_;
    std::vector<std::shared_ptr<AssetSource>> sources_;
    std::vector<std::string> search_;
    std::string writable_;
};

}  // namespace engine
