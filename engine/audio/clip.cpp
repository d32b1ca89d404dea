#include "engine/audio/clip.h"

#include <algorithm>

#include "engine/audio/rate_converter.h"

namespace engine {

bool decodeClip(SoundBytes bytes, int rate, Clip& clip, std::string& why) {
    std::unique_ptr<Decoder> decoder = openDecoder(std::move(bytes), why);
    if (!decoder) return false;
    const size_t channels = size_t(decoder->channels());
    std::vector<float> samples;
    constexpr size_t Piece = 4096;
    for (;;) {
        const size_t at = samples.size();
        samples.resize(at + Piece * channels);
        const size_t got = decoder->read(samples.data() + at, Piece);
        samples.resize(at + got * channels);
        if (got < Piece) break;
    }
    if (samples.empty()) {
        why = decoder->error().empty() ? "it holds no samples" : decoder->error();
        return false;
    }
    clip.channels = decoder->channels();
    // Kept at the file's own rate, which the mixer resamples as it plays (a game's effects are
    // rarely at the output's rate, and this keeps them small); one above the output's is brought
    // down now, so no voice needs more than the pitch's own resampling range.
    clip.rate = std::min(decoder->rate(), rate);
    clip.samples = decoder->rate() > rate ? convertRate(samples, clip.channels, decoder->rate(), rate) : std::move(samples);
    clip.samples.shrink_to_fit();   // what the budget counts is what it holds
    clip.frames = clip.samples.size() / channels;
    return true;
}

const Clip* ClipCache::find(const std::string& key) {
    auto found = byKey_.find(key);
    if (found == byKey_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, found->second);
    return found->second->clip.get();
}

const Clip* ClipCache::add(const std::string& key, Clip clip) {
    bytes_ += clip.bytes();
    entries_.push_front(Entry{.key = key, .clip = std::make_unique<Clip>(std::move(clip))});
    byKey_[key] = entries_.begin();
    return entries_.front().clip.get();
}

ClipCache::Entry* ClipCache::entryOf(const Clip* clip) {
    for (Entry& entry : entries_)
        if (entry.clip.get() == clip) return &entry;
    return nullptr;
}

void ClipCache::hold(const Clip* clip) {
    if (Entry* entry = entryOf(clip)) ++entry->holds;
}

void ClipCache::letGo(const Clip* clip, uint64_t version) {
    if (Entry* entry = entryOf(clip)) {
        --entry->holds;
        entry->letGoAt = version;
    }
}

void ClipCache::trim(const std::function<bool(uint64_t)>& freed) {
    for (auto it = entries_.end(); bytes_ > budget_ && it != entries_.begin();) {
        --it;
        if (it->holds > 0 || !freed(it->letGoAt)) continue;
        bytes_ -= it->clip->bytes();
        byKey_.erase(it->key);
        it = entries_.erase(it);
    }
}

}  // namespace engine
