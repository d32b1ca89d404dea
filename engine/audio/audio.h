#pragma once
// The audio engine: one looping background track with a volume, and sound effects with loop,
// pitch, pan and gain. Playback goes to an output back-end; every call is also reported to the trace.
// A sound reaches the back-end only once its file has been read as the type its name says.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/sound_file.h"

namespace engine {

class Files;
class Trace;

// A sound file as the engine read it through the asset sources, checked to be of its type.
struct SoundData {
    std::string where;                    // the file found: its path, or the name a host served
    SoundType type = SoundType::Wav;      // what its bytes were read as
    std::shared_ptr<const Bytes> bytes;   // the whole file, shared with the back-end
};

// Back-ends: recording (tests), the desktop runner's speakers. Each call is handed a file already
// checked to be of its type; a back-end must return at once, whatever its own playback is doing.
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
    Audio(Trace& trace, Files& files);
    ~Audio();
    void setOutput(std::unique_ptr<AudioOutput> output);  // null: silent
    void playMusic(const std::string& file, bool loop);
    void stopMusic();                     // keeps the track's data loaded
    void setMusicVolume(float volume);
    float musicVolume() const { return volume_; }
    const std::string& music() const { return music_; }
    bool musicPlaying() const { return musicPlaying_; }
    int playEffect(const std::string& file, bool loop, float pitch = 1, float pan = 0, float gain = 1);
    void stopAllEffects();
    // Drops the sounds read so far (what plays now keeps its own share); they are read again
    // when next played. Files found unplayable stay known, so they are not reported twice.
    void dropReadSounds();

private:
    // The file to play, read once; null (reported once per file) when it is missing, cannot be
    // read or is not a playable file of the type its name says.
    const SoundData* find(const std::string& file);
    std::optional<SoundData> read(const std::string& file);
    Trace& trace_;
    Files& files_;
    std::map<std::string, std::optional<SoundData>> checked_;   // by name: read, or refused
    std::unique_ptr<AudioOutput> output_;
    std::string music_;
    bool musicPlaying_ = false;
    float volume_ = 1;
    int nextEffect_ = 1;
};

}  // namespace engine
