#include "engine/files/files.h"

#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string joined(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

// Folds "." and "a/.." away; false when a ".." would climb above the folder it starts in, so an
// asset name can never reach outside the asset roots.
bool normalised(const std::string& name, std::string& out) {
    std::vector<std::string> parts;
    std::stringstream in(name);
    std::string part;
    while (std::getline(in, part, '/')) {
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (parts.empty()) return false;
            parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    if (parts.empty()) return false;
    out.clear();
    for (const std::string& p : parts) out += (out.empty() ? "" : "/") + p;
    return true;
}

}  // namespace

bool isAssetName(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

void Files::addSearchPath(const std::string& folder) {
    for (const std::string& known : search_)
        if (known == folder) return;
    search_.push_back(folder);
}

std::string Files::resolve(const std::string& name) const {
    if (name.empty()) return "";
    if (name.front() == '/') return isRegularFile(name) ? name : "";
    std::string relative;
    if (!normalised(name, relative)) return "";
    for (const std::string& root : roots_) {
        std::string path = joined(root, relative);
        if (isRegularFile(path)) return path;
        for (const std::string& folder : search_) {
            std::string dir = folder.empty() || folder.front() == '/' ? folder : joined(root, folder);
            path = joined(dir, relative);
            if (isRegularFile(path)) return path;
        }
    }
    return "";
}

std::string Files::readText(const std::string& name, bool* ok) const {
    std::string path = resolve(name);
    std::ifstream in;
    if (!path.empty()) in.open(path, std::ios::binary);
    if (!in.is_open()) {
        if (ok) *ok = false;
        return "";
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (ok) *ok = !in.bad();
    return text.str();
}

void Files::setWritableDir(const std::string& dir) {
    writable_ = dir;
    if (writable_.empty()) return;
    if (writable_.back() != '/') writable_ += '/';
    // mkdir -p: each missing level in turn; an existing level is fine. A folder that cannot be
    // made shows up where it is first written to (the store reports it).
    for (size_t at = 1; at < writable_.size(); ++at) {
        if (writable_[at] != '/') continue;
        std::string level = writable_.substr(0, at);
        if (::mkdir(level.c_str(), 0755) != 0 && errno != EEXIST) return;
    }
}

}  // namespace engine
