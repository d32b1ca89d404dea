#pragma once
// An audio back-end that plays through SDL_mixer: the desktop runner's speakers. Effects are
// decoded once per file and kept; music streams from its file.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlMixerOutput : public AudioOutput {
public:
    // Opens the default audio device; null (after one error line) when there is none.
    static std::unique_ptr<SdlMixerOutput> open();
    ~SdlMixerOutput() override;

    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    // Pitch is not supported by the mixer and is ignored; pan and gain are applied per channel.
    int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;

private:
    SdlMixerOutput() = default;
    Mix_Chunk* effect(const std::string& path);
    std::map<std::string, Mix_Chunk*> effects_;
    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    float volume_ = 1;
};

}  // namespace engine
