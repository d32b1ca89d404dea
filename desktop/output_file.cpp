/*
 * Makes the folders above a file, then writes the whole text, replacing what was there; a failure
 * comes back as false plus a readable reason.
 */
#include "desktop/output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace desktop {

bool makeParentFolders(const std::string& path, std::string& why) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare name such as "trace.txt" has no folder above it.
    if (parent.empty()) return true;
    std::error_code error;
    std::filesystem::create_directories(parent, error);
    if (error) {
        why = "cannot make the folder \"" + parent.string() + "\": " + error.message();
        return false;
    }
    return true;
}

bool writeTextFile(const std::string& path, const std::string& text, std::string& why) {
    if (!makeParentFolders(path, why)) return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        why = "cannot write \"" + path + "\": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose comes first in the condition, so the file is closed even after a short write; a
    // buffered write may also fail only here.
    ok = std::fclose(file) == 0 && ok;
    if (!ok) why = "cannot write \"" + path + "\": " + std::strerror(errno);
    return ok;
}

}  // namespace desktop
