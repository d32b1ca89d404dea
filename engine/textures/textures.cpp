#include "engine/textures/textures.h"

#include <algorithm>
#include <thread>

#include "engine/core/threads.h"
#include "engine/files/files.h"
#include "engine/textures/decoding.h"
#include "engine/textures/worker_pool.h"
#include "engine/trace/trace.h"

namespace engine {
namespace {

constexpr unsigned MaxDecoders = 8;   // threads decoding pictures, the one that draws them included
constexpr int StandInSize = 64;       // pixels per side

// Threads besides the caller's for decoding: one per core, a few at most.
unsigned helperCount() { return std::min(usableCores(), MaxDecoders) - 1; }

}  // namespace

Texture::~Texture() = default;

ImageView Texture::pixels() const {
    if (adopted_) return adopted_->view();
    return decoding_ ? decoding_->pixels() : pixels_.view();
}

bool Texture::ready() const { return !decoding_ || decoding_->done(); }

bool Texture::decodeUnlessBegun() const { return decoding_ && decoding_->run(); }

bool Texture::standIn() const { return standIn_ || (decoding_ && decoding_->failed()); }

Textures::Textures(Files& files, Trace& trace)
    : files_(files), trace_(trace), failures_(std::make_shared<DecodeFailures>()) {}

Textures::~Textures() = default;

Texture* Textures::get(const std::string& file) {
    auto found = cache_.find(file);
    if (found != cache_.end()) return found->second.get();
    // Pictures come from the asset folders only: a name that could reach anywhere else on the
    // device is refused before any file is looked at.
    if (!isAssetName(file)) return keep(file, standIn(file, "\"" + file + "\" is refused: pictures are named inside the asset folders (no absolute path, no \"..\")"));
    if (std::shared_ptr<Texture> shown = live(file)) return keep(file, std::move(shown));
    std::shared_ptr<Texture> texture = open(file, files_.open(file), true);
    if (!texture->standIn_) shown_[file] = texture;
    return keep(file, std::move(texture));
}

Texture* Textures::getPath(const std::string& fullPath) {
    // The photo file is rewritten by every capture, which hands over its pixels (adopt); a file
    // that came any other way is read afresh. A sprite still showing the previous photo keeps it
    // through its shared pointer.
    if (auto found = cache_.find(fullPath); found != cache_.end() && found->second->adopted_) return found->second.get();
    cache_.erase(fullPath);
    byPath_.insert(fullPath);
    Files::Opened opened;
    opened.where = fullPath;
    opened.file = openLocalFile(fullPath, opened.problem);
    return keep(fullPath, open(fullPath, std::move(opened), true));
}

void Textures::adopt(const std::string& key, std::shared_ptr<const png::Pixels> pixels) {
    auto texture = std::make_shared<Texture>();
    texture->file_ = key;
    texture->width_ = pixels->width;
    texture->height_ = pixels->height;
    texture->adopted_ = std::move(pixels);
    byPath_.insert(key);   // given up as a photo read from its file would be
    keep(key, std::move(texture));
}

void Textures::preload(const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        if (!isAssetName(file) || cache_.count(file)) continue;
        if (std::shared_ptr<Texture> shown = live(file)) {
            keep(file, std::move(shown));
        } else if (std::shared_ptr<Texture> texture = open(file, files_.open(file), false)) {
            shown_[file] = texture;
            keep(file, std::move(texture));
        }
    }
}

std::shared_ptr<Texture> Textures::open(const std::string& key, Files::Opened opened, bool report) {
    if (!opened.file) {
        if (!report) return nullptr;
        return standIn(key, "\"" + key + "\"" + (opened.problem.empty() ? " not found" : ": " + opened.problem));
    }
    // Pictures are PNG only, read by our own decoder: a general image loader would decode whatever
    // a file's bytes look like, whatever its name says, with no bound on what that costs. Read and
    // allocated here, so the pixels' memory is reused from one screen to the next.
    png::Source source;
    std::string why, where = opened.where == key ? "" : " (" + opened.where + ")";
    if (png::open(*opened.file, source, why) != png::Outcome::Decoded)
        return report ? standIn(key, "\"" + key + "\"" + where + " cannot be decoded: " + why) : nullptr;
    auto texture = std::make_shared<Texture>();
    texture->file_ = key;
    texture->width_ = source.pixels.width;
    texture->height_ = source.pixels.height;
    texture->decoding_ = std::make_shared<Decoding>(std::move(source), key, where, failures_);
    if (holding_)
        waiting_.push_back(texture->decoding_);
    else
        startDecoding(texture->decoding_);
    return texture;
}

void Textures::startDecoding(std::weak_ptr<Decoding> decoding) {
    if (!pool_) pool_ = std::make_unique<WorkerPool>(helperCount());
    // A texture dropped before a helper reaches it takes its decode along: the job finds it gone.
    pool_->queue([job = std::move(decoding)] {
        if (std::shared_ptr<Decoding> decoding = job.lock()) decoding->run();
    });
}

std::shared_ptr<Texture> Textures::standIn(const std::string& key, const std::string& problem) {
    report(key, problem);
    auto texture = std::make_shared<Texture>();
    texture->file_ = key;
    if (texture->pixels_.allocate(StandInSize, StandInSize)) paintStandIn(texture->pixels_.view());
    texture->width_ = texture->pixels_.width;
    texture->height_ = texture->pixels_.height;
    texture->standIn_ = true;
    return texture;
}

void Textures::report(const std::string& key, const std::string& problem) {
    if (reported_.insert(key).second) trace_.error("textures: picture " + problem + "; showing a stand-in");
}

Texture* Textures::keep(const std::string& key, std::shared_ptr<Texture> texture) {
    Texture* raw = texture.get();
    cache_[key] = std::move(texture);
    return raw;
}

std::shared_ptr<Texture> Textures::live(const std::string& key) {
    auto found = shown_.find(key);
    return found == shown_.end() ? nullptr : found->second.lock();
}

void Textures::clear() {
    cache_.clear();
    byPath_.clear();
    holding_ = true;
    std::erase_if(shown_, [](const auto& entry) { return entry.second.expired(); });
}

size_t Textures::trim() {
    const size_t before = cache_.size();
    std::erase_if(cache_, [](const auto& entry) { return entry.second.use_count() == 1; });
    std::erase_if(shown_, [](const auto& entry) { return entry.second.expired(); });
    return before - cache_.size();
}

std::shared_ptr<Texture> Textures::share(Texture* texture) {
    for (const auto& entry : cache_)
        if (entry.second.get() == texture) return entry.second;
    return nullptr;
}

void Textures::poll() {
    holding_ = false;
    for (std::weak_ptr<Decoding>& decoding : waiting_)
        if (!decoding.expired()) startDecoding(std::move(decoding));
    waiting_.clear();
    // A photo is a window-sized picture: held by the cache alone it would stay until the next
    // screen for nothing, since a later getPath reads the file again anyway.
    std::erase_if(byPath_, [this](const std::string& key) {
        auto found = cache_.find(key);
        if (found == cache_.end()) return true;
        if (found->second.use_count() > 1) return false;
        cache_.erase(found);
        return true;
    });
    if (!failures_->any()) return;
    for (const DecodeFailures::Failure& failure : failures_->take()) report(failure.key, failure.problem);
}

void Textures::finishAll() {
    for (const auto& entry : cache_) entry.second->pixels();
}

}  // namespace engine
