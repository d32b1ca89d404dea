/*
 * Feeds an SDL audio device from the game's mix. Once open() unpauses the device, SDL's audio
 * thread calls fill() for each buffer, and the game writes its samples straight into it. The
 * setters share just two atomics with that thread, so a change needs no lock and is heard within a
 * buffer or so.
 */
#include "desktop/speakers.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/trace/trace.h"

namespace desktop {

namespace {
constexpr int DeviceFrames = 1024;   // about 21 ms a callback
}

std::unique_ptr<Speakers> Speakers::open(bobbinfair_game* game, engine::Trace& trace) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        trace.error(std::string("audio: no sound device, playing silently: ") + SDL_GetError());
        return nullptr;
    }
    // Made before the device, because the callback is given this object's address.
    std::unique_ptr<Speakers> speakers(new Speakers(game, 0));
    SDL_AudioSpec want{};
    want.freq = Rate;
    want.format = AUDIO_F32SYS;
    want.channels = Channels;
    want.samples = DeviceFrames;
    want.callback = fill;
    want.userdata = speakers.get();
    SDL_AudioSpec have{};
    // SDL converts to whatever the device plays, so the callback always gets this format.
    speakers->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (speakers->device_ == 0) {
        trace.error(std::string("audio: cannot open the sound device, playing silently: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens a device paused; callbacks start here, with device_ already set.
    SDL_PauseAudioDevice(speakers->device_, 0);
    return speakers;
}

Speakers::~Speakers() {
    SDL_CloseAudioDevice(device_);   // waits for a callback under way
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Speakers::setMasterVolume(float volume) { master_ = std::clamp(volume, 0.0f, 1.0f); }
void Speakers::setPaused(bool paused) { paused_ = paused; }

// SDL's audio thread: nothing here allocates, locks or logs.
void Speakers::fill(void* self, unsigned char* stream, int bytes) {
    auto& speakers = *static_cast<Speakers*>(self);
    // A frame is one sample per channel: 8192 bytes / (4 * 2) = 1024 frames.
    const int frames = bytes / int(sizeof(float) * Channels);
    if (speakers.paused_.load()) {
        // Zero is silence in float samples; the game isn't pulled, so its mix doesn't advance.
        std::memset(stream, 0, size_t(bytes));
        return;
    }
    bobbinfair_audio(speakers.game_, stream, frames);
    const float master = speakers.master_.load();
    if (master == 1) return;
    auto* samples = reinterpret_cast<float*>(stream);
    for (int i = 0; i < frames * Channels; ++i) samples[i] *= master;
}

}  // namespace desktop
