#pragma once
// The mixer: what a host's audio callback pulls. The engine thread publishes the whole state of
// what plays (the effects' voices, the music, paused or not) as one table; the audio thread takes
// the newest table at the start of each pull and mixes from it. Nothing passes the other way but
// atomics, so a pull takes no lock, allocates nothing, reads no file and logs nothing.
//
// Effects play from clips decoded before they are named in a table, resampled as they play from
// their own rate and pitch to the output's; the engine frees a clip only
// once released() says the audio thread can no longer be reading it. The music comes through a
// ring of samples the engine thread keeps filled ahead (decoded, already at the output's rate).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/clip.h"

typedef struct SpeexResamplerState_ SpeexResamplerState;

namespace engine {

enum class SampleFormat { Float, S16 };

struct MixFormat {
    int rate = 48000;
    int channels = 2;     // interleaved; the first two are left and right, any more are silent
    SampleFormat samples = SampleFormat::Float;
};

inline constexpr int MaxEffects = 32;          // effects that sound at once
inline constexpr float LowestPitch = 0.25f, HighestPitch = 4.0f;

struct VoiceRow {
    uint64_t serial = 0;        // 0: no voice; a new serial starts its clip from the beginning
    const Clip* clip = nullptr;
    bool loop = false;
    float pitch = 1;            // LowestPitch to HighestPitch
    float left = 0, right = 0;  // gain and pan together, per channel
};

struct MixState {
    uint64_t version = 0;
    VoiceRow voices[MaxEffects];
    uint64_t musicSerial = 0;   // changes when a track starts or stops
    uint64_t musicFrom = 0;     // the ring position the current track starts at
    bool musicOn = false;
    float musicVolume = 1;
    bool paused = false;        // nothing mixed, nothing advances
};

class Mixer {
public:
    explicit Mixer(const MixFormat& format);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;
    const MixFormat& format() const { return format_; }

    // --- the engine thread -----------------------------------------------------------------
    void publish(const MixState& state);        // state.version must grow from 2 on
    bool released(uint64_t version) const;      // no state older than `version` is being read
    size_t musicRoom() const;                   // frames the ring can take now
    void writeMusic(const float* stereo, size_t frames);   // at most musicRoom()
    uint64_t musicWritten() const { return musicWritten_.load(std::memory_order_relaxed); }
    uint64_t framesMixed() const { return mixed_.load(std::memory_order_relaxed); }

    // --- the audio thread ------------------------------------------------------------------
    // `frames` frames of the format's channels into `out` (floats or 16-bit integers).
    void pull(void* out, size_t frames);

private:
    static constexpr size_t Chunk = 256;       // frames mixed at a time
    static constexpr size_t MusicFrames = 1 << 16;   // the ring: over a second at 48 kHz
    static constexpr int Dirty = 4;

    struct Playing {
        uint64_t serial = 0;
        const Clip* clip = nullptr;
        double at = 0;         // frames into the clip (fractional only while resampling)
        size_t next = 0;       // the next frame of the clip to feed the resampler
        bool loop = false;
        bool resampled = false;   // a clip at another rate than the output's, or a pitch
        float pitch = 1, left = 0, right = 0;
        SpeexResamplerState* resampler = nullptr;   // made once, up front
    };

    const MixState& takeNewest();
    void follow(const MixState& state);
    void mixChunk(const MixState& state, size_t frames);
    void addVoice(Playing& voice, size_t frames);
    void addResampled(Playing& voice, size_t frames);
    void write(void* out, size_t at, size_t frames) const;

    MixFormat format_;
    MixState states_[3];
    std::atomic<int> middle_{1};   // the table between the two threads, | Dirty when newer
    int back_ = 0;                 // the engine thread's
    int front_ = 2;                // the audio thread's
    std::atomic<uint64_t> reading_{0};   // the version being mixed from; 1 while taking; 0 idle
    std::atomic<uint64_t> mixed_{0};

    std::vector<float> ring_;      // stereo
    std::atomic<uint64_t> musicWritten_{0}, musicRead_{0};
    uint64_t musicSerial_ = 0;     // the audio thread's view

    // The audio thread's own, made up front.
    Playing voices_[MaxEffects];
    float mix_[Chunk * 2] = {};
    float pitched_[Chunk * 2] = {};
};

}  // namespace engine
