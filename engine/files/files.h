#pragma once
// File look-up: asset roots, search folders appended after the default root, the writable folder.
#include <string>
#include <vector>

namespace engine {

// A name of an asset as the game and its files give it: relative, with no ".." anywhere in it, so it
// can only name a file inside the asset folders.
bool isAssetName(const std::string& name);

class Files {
public:
    // Asset roots, searched in order (the checked-in pack, then the generated pictures and sounds).
    void setRoots(const std::vector<std::string>& roots) { roots_ = roots; }
    const std::vector<std::string>& roots() const { return roots_; }
    void addSearchPath(const std::string& folder);   // relative to each root
    const std::vector<std::string>& searchPaths() const { return search_; }
    // Full path of an asset file name, "" when no root or folder has it.
    std::string resolve(const std::string& name) const;
    std::string readText(const std::string& name, bool* ok = nullptr) const;  // through resolve

    void setWritableDir(const std::string& dir);     // created when missing; ends with '/'
    const std::string& writableDir() const { return writable_; }

private:
    std::vector<std::string> roots_;
    std::vector<std::string> search_;
    std::string writable_;
};

}  // namespace engine
