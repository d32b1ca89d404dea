#include "engine/textures/textures.h"

#include <sched.h>

#include <algorithm>
#include <cstring>
#include <thread>

#include "engine/files/files.h"
#include "engine/textures/worker_pool.h"
#include "engine/trace/trace.h"

namespace engine {
namespace {

constexpr unsigned MaxDecoders = 8;       // threads decoding one preload, the calling one included
constexpr int StandInSize = 64;           // pixels per side
constexpr int StandInCell = 8;            // checker cell, pixels
constexpr uint8_t StandInOn[4] = {255, 0, 255, 255};   // magenta
constexpr uint8_t StandInOff[4] = {0, 0, 0, 255};      // black

// A picture nobody can miss: a missing file shows as a magenta and black checker, not a hole.
png::Pixels makeStandIn() {
    png::Pixels pixels;
    if (!pixels.allocate(StandInSize, StandInSize)) return pixels;
    const ImageView view = pixels.view();
    for (int y = 0; y < StandInSize; ++y)
        for (int x = 0; x < StandInSize; ++x) {
            bool on = ((x / StandInCell) + (y / StandInCell)) % 2 == 0;
            std::memcpy(view.at(x, y), on ? StandInOn : StandInOff, 4);
        }
    return pixels;
}

// Threads besides the caller's for batch decodes: one per core, a few at most.
// The cores this process may run on, not the machine's: pinned to two, more threads only queue.
unsigned usableCores() {
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return unsigned(std::max(1, CPU_COUNT(&set)));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

unsigned helperCount() { return std::min(usableCores(), MaxDecoders) - 1; }

}  // namespace

Texture::~Texture() {
    if (freeRendererData && rendererData) freeRendererData(rendererData);
}

Textures::Textures(Files& files, Trace& trace) : files_(files), trace_(trace) {}

Textures::~Textures() = default;

Texture* Textures::get(const std::string& file) {
    auto found = cache_.find(file);
    if (found != cache_.end()) return found->second.get();
    // Pictures come from the asset folders only: a name that could reach anywhere else on the
    // device is refused before any file is looked at.
    if (!isAssetName(file)) return keep(file, standIn(file, "\"" + file + "\" is refused: pictures are named inside the asset folders (no absolute path, no \"..\")"));
    return load(file, files_.resolve(file));
}

Texture* Textures::getPath(const std::string& fullPath) {
    // The photo file is rewritten by every capture: always decode it afresh. A sprite still showing
    // the previous one keeps it through its shared pointer.
    cache_.erase(fullPath);
    return load(fullPath, fullPath);
}

Texture* Textures::load(const std::string& key, const std::string& path) {
    auto texture = std::make_shared<Texture>();
    texture->file_ = key;
    if (path.empty()) return keep(key, standIn(key, "\"" + key + "\" not found"));
    // Pictures are PNG only, read by our own decoder: a general image loader would decode whatever
    // a file's bytes look like, whatever its name says, with no bound on what that costs.
    std::string why;
    if (png::decodeFile(path, texture->pixels_, why) != png::Outcome::Decoded) {
        std::string where = path == key ? "" : " (" + path + ")";
        return keep(key, standIn(key, "\"" + key + "\"" + where + " cannot be decoded: " + why));
    }
    return keep(key, std::move(texture));
}

std::shared_ptr<Texture> Textures::standIn(const std::string& key, const std::string& problem) {
    if (reported_.insert(key).second) trace_.error("textures: picture " + problem + "; showing a stand-in");
    auto texture = std::make_shared<Texture>();
    texture->file_ = key;
    texture->pixels_ = makeStandIn();
    texture->standIn_ = true;
    return texture;
}

Texture* Textures::keep(const std::string& key, std::shared_ptr<Texture> texture) {
    Texture* raw = texture.get();
    cache_[key] = std::move(texture);
    return raw;
}

void Textures::preload(const std::vector<std::string>& files) {
    struct Job {
        std::string key;
        png::Source source;
        bool decoded = false;
    };
    std::vector<Job> jobs;
    std::set<std::string> queued;
    for (const std::string& file : files) {
        if (!isAssetName(file) || cache_.count(file) || !queued.insert(file).second) continue;
        std::string path = files_.resolve(file), why;
        Job job{file, {}, false};
        // Read and allocated here, so the pixels' memory is reused from one screen to the next.
        if (!path.empty() && png::open(path, job.source, why) == png::Outcome::Decoded) jobs.push_back(std::move(job));
    }
    auto decodeOne = [&jobs](size_t i) {
        std::string why;
        try {
            jobs[i].decoded = png::decode(jobs[i].source, why);
        } catch (const std::exception&) {
            jobs[i].decoded = false;   // get() tries again and reports it
        }
    };
    if (jobs.size() == 1) {
        decodeOne(0);
    } else if (jobs.size() > 1) {
        if (!pool_) pool_ = std::make_unique<WorkerPool>(helperCount());
        pool_->run(jobs.size(), decodeOne);
    }

    for (Job& job : jobs) {
        if (!job.decoded) continue;
        auto texture = std::make_shared<Texture>();
        texture->file_ = job.key;
        texture->pixels_ = std::move(job.source.pixels);
        keep(job.key, std::move(texture));
    }
}

void Textures::clear() { cache_.clear(); }

std::shared_ptr<Texture> Textures::share(Texture* texture) {
    for (const auto& entry : cache_)
        if (entry.second.get() == texture) return entry.second;
    return nullptr;
}

}  // namespace engine
