#pragma once
// Sound effects decoded whole, once, at their own rate (at most the mixer's), and kept within a memory budget: the
// least recently played go first, but never one the audio thread may still be reading.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/decoder.h"
#include "engine/audio/sound_file.h"

namespace engine {

struct Clip {
    std::vector<float> samples;   // interleaved, `channels` a frame, at `rate`
    int channels = 1;
    size_t frames = 0;
    int rate = 0;                 // samples a second: the file's, or the mixer's when that is lower
    SoundType type = SoundType::Wav;   // what its bytes were read as
    double seconds() const { return rate ? double(frames) / rate : 0; }
    size_t bytes() const { return samples.size() * sizeof(float); }
};

// The whole sound, at its own rate or `rate` when that is lower; false with the reason when
// nothing of it plays.
bool decodeClip(SoundBytes bytes, int rate, Clip& clip, std::string& why);

class ClipCache {
public:
    explicit ClipCache(size_t budgetBytes) : budget_(budgetBytes) {}
    void setBudget(size_t bytes) { budget_ = bytes; }
    size_t budget() const { return budget_; }

    const Clip* find(const std::string& key);                 // and marks it played now
    const Clip* add(const std::string& key, Clip clip);
    // A voice holds the clip while it may play; once let go it may be dropped when `freed(version)`
    // says the audio thread has seen the state that no longer names it.
    void hold(const Clip* clip);
    void letGo(const Clip* clip, uint64_t version);
    // Drops least recently played clips while over budget.
    void trim(const std::function<bool(uint64_t)>& freed);

    size_t bytes() const { return bytes_; }
    size_t count() const { return entries_.size(); }

private:
    struct Entry {
        std::string key;
        std::unique_ptr<Clip> clip;
        int holds = 0;
        uint64_t letGoAt = 0;   // the state version from which no voice names it
    };
    Entry* entryOf(const Clip* clip);
    std::list<Entry> entries_;   // most recently played first
    std::map<std::string, std::list<Entry>::iterator> byKey_;
    size_t budget_, bytes_ = 0;
};

}  // namespace engine
