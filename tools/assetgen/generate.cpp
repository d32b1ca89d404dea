// Writing the pack: only files whose bytes differ are rewritten, so the build's timestamps stay
// put, and files an earlier run made for names that are gone are removed.
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>

#include "tools/assetgen/assetgen.h"
#include "tools/assetgen/sound.h"

namespace fs = std::filesystem;

namespace assetgen {

namespace {

const char* const ListFile = ".assetgen-files";   // what the last run wrote, one name a line
#if defined(__SANITIZE_THREAD__)
// Cairo hands memory between threads through lock-free lists ThreadSanitizer cannot see into,
// which it reports as races: under it, one thread draws.
constexpr unsigned MaxThreads = 1;
#else
constexpr unsigned MaxThreads = 4;                  // the build machine is shared
#endif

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

// Drawing and making sounds are most of the work and each file stands alone, so a few threads
// share it; the files are still written in name order, by one thread.
void shareOut(size_t count, const std::function<void(size_t)>& make) {
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < count;) make(i);
    };
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, MaxThreads);
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    for (auto& helper : helpers) helper.join();
}

struct Made {
    std::vector<uint8_t> bytes;
    std::string error;   // why a sound could not be made
};

// The sounds come first: the music is the longest single job.
std::vector<Made> makeAll(const std::vector<const std::string*>& sounds, const std::vector<const PictureJob*>& pictures, Art art) {
    std::vector<Made> made(sounds.size() + pictures.size());
    shareOut(made.size(), [&](size_t i) {
        if (i < sounds.size()) {
            if (!makeSound(*sounds[i], made[i].bytes, made[i].error)) made[i].error = *sounds[i] + ": " + made[i].error;
            return;
        }
        const PictureJob& job = *pictures[i - sounds.size()];
        Image image = job.name == "particles/dot.png" ? softDot(job.width) : drawPicture(job.name, job.width, job.height, art);
        // Painted art is stored as RGBA whatever it holds, as a painting tool would save it.
        made[i].bytes = encodePng(image, art == Art::Placeholder);
    });
    return made;
}

}  // namespace

Result generate(const std::string& sourceDir, const std::string& outDir, Art art) {
    Result result;
    std::vector<std::string> warnings;
    Jobs jobs = collectJobs(sourceDir, warnings);
    fs::path source(sourceDir), out(outDir);
    std::error_code error;
    fs::create_directories(out, error);

    // A file the checked-in pack already has needs no stand-in.
    std::vector<const PictureJob*> wanted;
    for (const auto& job : jobs.pictures)
        if (!fs::exists(source / job.name, error)) wanted.push_back(&job);
    for (const PictureJob* job : wanted)
        if (!hasPainter(job->name) && job->name != "particles/dot.png")
            warnings.push_back(job->name + ": no painter knows what this name shows; drawn as a plain tile");
    std::vector<const std::string*> sounds;
    for (const auto& name : jobs.sounds)
        if (!fs::exists(source / name, error)) sounds.push_back(&name);
    for (const std::string* name : sounds)
        if (soundKindOf(*name) == SoundKind::Unknown)
            warnings.push_back(*name + ": no recipe knows what this sound is; made as a plain tone");

    std::vector<Made> files = makeAll(sounds, wanted, art);
    std::set<std::string> made;
    for (size_t i = 0; i < sounds.size(); ++i) {
        made.insert(*sounds[i]);   // one that failed keeps what an earlier run made
        if (files[i].error.empty())
            count(writeIfChanged(out / *sounds[i], files[i].bytes, result), result);
        else
            result.errors.push_back(files[i].error);
    }
    for (size_t i = 0; i < wanted.size(); ++i) {
        const std::vector<uint8_t>& png = files[sounds.size() + i].bytes;
        result.pictureBytes += png.size();
        result.picturePixels += static_cast<uint64_t>(wanted[i]->width) * wanted[i]->height;
        count(writeIfChanged(out / wanted[i]->name, png, result), result);
        made.insert(wanted[i]->name);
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
