// Writing the pack: only files whose bytes differ are rewritten, so the build's timestamps stay
// put, and files an earlier run made for names that are gone are removed.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "tools/assetgen/assetgen.h"

namespace fs = std::filesystem;

namespace assetgen {

namespace {

const char* const ListFile = ".assetgen-files";   // what the last run wrote, one name a line

std::vector<uint8_t> readAll(const fs::path& file, bool& exists) {
    std::ifstream in(file, std::ios::binary);
    exists = static_cast<bool>(in);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Returns whether the file was written; an unchanged file is left alone.
bool writeIfChanged(const fs::path& file, const std::vector<uint8_t>& bytes, Result& result) {
    bool exists = false;
    if (readAll(file, exists) == bytes && exists) return false;
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    fs::path temporary = file;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            result.errors.push_back("cannot write " + file.string());
            return false;
        }
    }
    fs::rename(temporary, file, error);
    if (error) {
        result.errors.push_back("cannot write " + file.string() + ": " + error.message());
        return false;
    }
    return true;
}

void count(bool written, Result& result) { ++(written ? result.written : result.unchanged); }

std::vector<uint8_t> textOf(const std::set<std::string>& names) {
    std::string text;
    for (const auto& name : names) text += name + "\n";
    return {text.begin(), text.end()};
}

}  // namespace

Result generate(const std::string& sourceDir, const std::string& outDir) {
    Result result;
    std::vector<std::string> warnings;
    Jobs jobs = collectJobs(sourceDir, warnings);
    fs::path source(sourceDir), out(outDir);
    std::error_code error;
    fs::create_directories(out, error);

    // A file the checked-in pack already has needs no stand-in.
    std::set<std::string> made;
    for (const auto& job : jobs.pictures) {
        if (fs::exists(source / job.name, error)) continue;
        Image image = job.name == "particles/dot.png" ? softDot(job.width) : labelledPicture(job.name, job.width, job.height);
        count(writeIfChanged(out / job.name, encodePng(image), result), result);
        made.insert(job.name);
    }
    for (const auto& name : jobs.sounds) {
        if (fs::exists(source / name, error)) continue;
        count(writeIfChanged(out / name, toneWav(name), result), result);
        made.insert(name);
    }

    bool listed = false;
    std::vector<uint8_t> previous = readAll(out / ListFile, listed);
    std::string line;
    for (char c : previous) {
        if (c != '\n') {
            line += c;
            continue;
        }
        if (!made.count(line) && fs::remove(out / line, error)) ++result.removed;
        line.clear();
    }
    writeIfChanged(out / ListFile, textOf(made), result);
    result.warnings = warnings;
    return result;
}

}  // namespace assetgen
