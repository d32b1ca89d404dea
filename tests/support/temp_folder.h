#pragma once
// A fresh folder for one test, removed with everything in it when the test ends.
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bf-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern + "/" : "";
    }
    ~TempFolder() {
        std::error_code ignored;
        // A test may have made a folder read-only; open everything again so it can go.
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
            if (it->is_directory(ignored)) ::chmod(it->path().c_str(), 0755);
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }   // ends with '/'
    std::string file(const std::string& name) const { return path_ + name; }
    void write(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories(std::filesystem::path(file(name)).parent_path());
        std::ofstream(file(name), std::ios::binary) << bytes;
    }
    // A file of `size` bytes that starts with `head` and takes no room beyond it: the rest is a hole.
    void writeSparse(const std::string& name, uint64_t size, const std::string& head) const {
        write(name, head);
        std::filesystem::resize_file(file(name), size);
    }
    // A name that cannot be opened, even by root: a link to itself.
    void writeLoop(const std::string& name) const {
        std::filesystem::create_directories(std::filesystem::path(file(name)).parent_path());
        std::filesystem::create_symlink(std::filesystem::path(name).filename(), file(name));
    }
    std::string read(const std::string& name) const { return readFile(file(name)); }
    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

private:
    std::string path_;
};

}  // namespace testing_support
