#pragma once
// An audio back-end that plays nothing and keeps every call, in order, for tests to read.
#include <string>
#include <vector>

#include "engine/audio/audio.h"

namespace engine {

struct AudioCall {
    std::string op;     // "playMusic", "stopMusic", "setMusicVolume", "playEffect", "stopAllEffects"
    std::string path;   // the resolved file (play calls)
    SoundType type = SoundType::Wav;   // what the file was read as (play calls)
    bool loop = false;
    float pitch = 1, pan = 0, gain = 1;
    float volume = 1;   // setMusicVolume
};

class RecordingOutput : public AudioOutput {
public:
    void playMusic(const SoundData& sound, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    void playEffect(const SoundData& sound, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;

    const std::vector<AudioCall>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

private:
    std::vector<AudioCall> calls_;
};

}  // namespace engine
