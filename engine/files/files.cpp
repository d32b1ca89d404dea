/*
 * Turns an asset name into an open file by trying each source in turn and, within a source, the
 * plain name before the search folders. open folds the name and walks the sources; read builds on
 * it to fill a buffer, telling a missing asset from one that is there but does not open. setRoots
 * and setSource each replace the whole source list, while the search folders stay as they were.
 */
#include "engine/files/files.h"

#include <sys/stat.h>

#include <cerrno>
#include <sstream>

namespace engine {
namespace {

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
        // Doubled slashes give empty parts, dropped like ".", so "a//b/./c" folds to "a/b/c".
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // In "a/../../b" the first ".." takes "a" away and the second finds nothing left, so
            // the name is refused.
            if (parts.empty()) return false;
            parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    // A name such as "a/.." folds to the folder itself and names no file.
    if (parts.empty()) return false;
    out.clear();
    for (const std::string& p : parts) out += (out.empty() ? "" : "/") + p;
    return true;
}

}  // namespace

// Stricter than normalised: "a/../b" is refused here, though folding would make it "b". Only a
// whole part counts, so "a..b" passes.
bool isAssetName(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    size_t start = 0;
    // The last part ends at name.size(), which moves start one past it and ends the loop.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

std::string FolderSource::pathOf(const std::string& path) const { return joined(root_, path); }

std::unique_ptr<AssetFile> FolderSource::open(const std::string& path, std::string& where, std::string& problem) {
    where = pathOf(path);
    return openLocalFile(where, problem);
}

void Files::setRoots(const std::vector<std::string>& roots) {
    roots_ = roots;
    sources_.clear();
    for (const std::string& root : roots) sources_.push_back(std::make_shared<FolderSource>(root));
}

void Files::setSource(std::shared_ptr<AssetSource> source) {
    // roots() is empty while a host's source is in use.
    roots_.clear();
    sources_ = {std::move(source)};
}

void Files::addSearchPath(const std::string& folder) {
    for (const std::string& known : search_)
        if (known == folder) return;
    search_.push_back(folder);
}

Files::Opened Files::open(const std::string& name) const {
    Opened opened;
    if (name.empty()) return opened;
    if (name.front() == '/') {   // a file outside the packs, named by its full path
        opened.where = name;
        opened.file = openLocalFile(name, opened.problem);
        return opened;
    }
    std::string relative;
    if (!normalised(name, relative)) return opened;
    std::string firstProblem;
    for (const std::shared_ptr<AssetSource>& source : sources_) {
        // Index 0 is the plain name, and i from 1 stands for search_[i - 1]. With sources A and B
        // and one folder x, "n" is tried as A/n, A/x/n, B/n, B/x/n.
        for (size_t i = 0; i <= search_.size(); ++i) {
            std::string problem;
            opened.file = source->open(i == 0 ? relative : joined(search_[i - 1], relative), opened.where, problem);
            if (opened.file) {
                if (!firstProblem.empty() && onProblem) onProblem(firstProblem + "; the copy " + opened.where + " is used");
                return opened;
            }
            if (firstProblem.empty()) firstProblem = problem;
        }
    }
    // It still names the last place tried, which need not be where firstProblem arose.
    opened.where.clear();
    opened.problem = firstProblem;
    return opened;
}

Files::Read Files::read(const std::string& name, Bytes& out, std::string& why, uint64_t cap) const {
    out.clear();
    Opened opened = open(name);
    // A name that open refuses, such as "../a", also ends here as Missing, with `why` left alone.
    if (!opened.file && opened.problem.empty()) return Read::Missing;
    if (!opened.file) {
        why = opened.problem;
        return Read::Failed;
    }
    if (readWhole(*opened.file, out, cap, why)) return Read::Done;
    why = opened.where + ": " + why;
    return Read::Failed;
}

void Files::setWritableDir(const std::string& dir) {
    writable_ = dir;
    if (writable_.empty()) return;
    // The closing slash also makes the loop reach the last level: "/data/app/" tries "/data", then
    // "/data/app". Starting at 1 skips the leading slash, before which there is no level to make.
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
