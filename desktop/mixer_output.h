#pragma once
// The desktop runner's speakers: an audio back-end that plays through SDL_mixer.
//
// The mixer's own thread holds the sound device's lock while it mixes, and a decoder may take its
// time; so no call from the engine thread ever touches the mixer. Every call is queued and carried
// out, in order, on a thread of this back-end's own, and returns at once. Effects are decoded once
// per file and kept; music streams from its bytes. Each is opened as the type the engine read it as.
#include <memory>
#include <string>

#include "engine/audio/audio.h"

namespace engine {
class Trace;
}

namespace desktop {

class MixerOutput : public engine::AudioOutput {
public:
    // Opens the default audio device; null (after one error line) when there is none.
    static std::unique_ptr<MixerOutput> open(engine::Trace& trace);
    ~MixerOutput() override;
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    void playMusic(const engine::SoundData& sound, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    // Pitch is not supported by the mixer and is ignored; pan and gain are applied per channel.
    void playEffect(const engine::SoundData& sound, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;

    // The speakers' own controls, over whatever the game sets: the master volume (0 to 1) scales
    // music and effects together; paused, everything playing holds where it is.
    void setMasterVolume(float volume);
    void setPaused(bool paused);

    // Waits until every call made so far has been carried out (tests, and an orderly close).
    void drain();

    struct Player;   // the thread and the mixer's state, shared with that thread

private:
    explicit MixerOutput(std::shared_ptr<Player> player) : player_(std::move(player)) {}
    std::shared_ptr<Player> player_;
};

}  // namespace desktop
