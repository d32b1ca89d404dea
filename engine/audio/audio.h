#pragma once
// The audio engine, the side that takes the game's commands on the engine thread: one looping
// background track with a volume, and sound effects with loop, pitch, pan and gain. Every call is
// reported to the trace; what plays is published to the mixer (mixer.h), which the host's audio
// thread pulls. A file is read as what its bytes are (WAV or MP3); one that is missing or plays
// nothing is reported once and is silent.
//
// Effects are decoded whole on first use and kept, within a budget, the least recently played
// dropped first; the music is decoded as it plays. At most MaxEffects effects sound at once: one
// more drops the oldest, reported as "effect-dropped". An effect that does not loop is let go once
// the game's clock has passed its end.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/clip.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_file.h"

namespace engine {

class Files;
class MusicStream;
class Trace;

// A sound file as the engine read it through the asset sources, checked to be a playable sound.
struct SoundData {
    std::string where;                    // the file found: its path, or the name a host served
    SoundType type = SoundType::Wav;      // what its bytes were read as
    std::shared_ptr<const Bytes> bytes;   // the whole file
};

// Beside the mixer, a back-end may watch every call that plays (the recording one, for tests),
// handed the file as read. It must return at once.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void playMusic(const SoundData& sound, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual void playEffect(const SoundData& sound, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopAllEffects() = 0;
};

class Audio {
public:
    static constexpr size_t EffectBudgetBytes = 2u << 20;   // decoded effects kept (floats at their own rate)

    Audio(Trace& trace, Files& files);
    ~Audio();
    // The host's output; before the first sound (the mixer is made anew).
    void setFormat(const MixFormat& format);
    Mixer& mixer() { return *mixer_; }
    void setOutput(std::unique_ptr<AudioOutput> output);  // null: none

    void playMusic(const std::string& file, bool loop);
    void stopMusic();                     // keeps the track's name
    void setMusicVolume(float volume);
    float musicVolume() const { return volume_; }
    const std::string& music() const { return music_; }
    bool musicPlaying() const { return musicPlaying_; }
    int playEffect(const std::string& file, bool loop, float pitch = 1, float pan = 0, float gain = 1);
    void stopAllEffects();
    // Drops the sounds read so far (what plays now keeps its own share); they are read again
    // when next played. Files found unplayable stay known, so they are not reported twice.
    void dropReadSounds();

    void setPaused(bool paused);          // the app in the background: silence, and it resumes
    void advance(double now);             // each frame, at the game's clock: the music kept ahead

    void setEffectBudget(size_t bytes) { clips_.setBudget(bytes); }
    const ClipCache& clips() const { return clips_; }
    int effectsPlaying() const;

private:
    struct Voice {
        std::string file;
        double endsAt = 0;   // game seconds; looping voices play until stopped
    };
    // The file, read once; null (reported once per file) when it is missing, cannot be read or
    // plays nothing.
    const SoundData* find(const std::string& file);
    std::optional<SoundData> read(const std::string& file);
    const Clip* clipOf(const std::string& file, const SoundData& sound);
    void endVoice(int slot);
    void publish();

    Trace& trace_;
    Files& files_;
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<AudioOutput> output_;
    std::map<std::string, std::optional<SoundData>> checked_;   // by name: read, or refused
    ClipCache clips_{EffectBudgetBytes};
    std::unique_ptr<MusicStream> stream_;
    MixState state_;
    Voice voices_[MaxEffects];
    uint64_t nextSerial_ = 1, nextVersion_ = 2;
    double now_ = 0;
    std::string music_;
    bool musicPlaying_ = false;
    float volume_ = 1;
    int nextEffect_ = 1;
};

}  // namespace engine
