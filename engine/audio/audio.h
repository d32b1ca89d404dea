#pragma once
// The audio engine: one looping background track with a volume, and sound effects with loop,
// pitch, pan and gain. Playback goes to an output back-end; every call is also reported to the trace.
#include <memory>
#include <set>
#include <string>

namespace engine {

class Files;
class Trace;

class AudioOutput {  // back-ends: recording (always), SDL mixer (desktop runner)
public:
    virtual ~AudioOutput() = default;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopAllEffects() = 0;
};

class Audio {
public:
    explicit Audio(Trace& trace);         // finds sound files through the current context's Files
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

private:
    std::string pathOf(const std::string& file);  // "" (reported once per file) when missing
    Trace& trace_;
    Files* files_ = nullptr;
    std::set<std::string> missing_;
    std::unique_ptr<AudioOutput> output_;
    std::string music_;
    bool musicPlaying_ = false;
    float volume_ = 1;
    int nextEffect_ = 1;
};

}  // namespace engine
