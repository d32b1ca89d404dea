/*
 * Plays sound through SDL_mixer on a device opened by open() and closed by the destructor. One
 * music track is held at a time and reloaded when the path changes, while decoded effects stay in
 * a map until the end. Effects take whichever mixer channel is free, and volume and pan are set on
 * that channel after it starts.
 */
#include "engine/audio/sdl_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/engine.h"

namespace engine {

namespace {

constexpr int Channels = 32;   // effects that may sound at once

void reportError(const std::string& line) {
    if (hasContext()) get().trace.error(line);
}

// The added 0.5 rounds to the nearest step: with a maximum of 128, 0.7 gives 89.6 and becomes 90
// rather than 89.
int mixerVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

std::unique_ptr<SdlMixerOutput> SdlMixerOutput::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reportError(std::string("audio: no sound device, playing silently: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        reportError(std::string("audio: cannot open the sound device, playing silently: ") + Mix_GetError());
        // Undoes the successful SDL_InitSubSystem above, since no object exists whose destructor
        // would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(Channels);
    // The constructor is private, so std::make_unique cannot be used here.
    return std::unique_ptr<SdlMixerOutput>(new SdlMixerOutput());
}

SdlMixerOutput::~SdlMixerOutput() {
    // Playback stops before its data is freed, and the data is freed before the mixer closes. Null
    // entries in the map are files that failed to decode.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& entry : effects_)
        if (entry.second) Mix_FreeChunk(entry.second);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerOutput::playMusic(const std::string& path, bool loop) {
    // The same track starts again without being reloaded. After a failed load music_ is null, so
    // asking for that path again makes a new attempt.
    if (path != musicPath_ || !music_) {
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        musicPath_ = path;
        // By content, not by name: a file may keep an ".mp3" name and hold another format.
        SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
        // The 1 hands the open file over to SDL_mixer, which closes it, so it must not be closed
        // here.
        music_ = file ? Mix_LoadMUS_RW(file, 1) : nullptr;
        if (!music_) {
            reportError("audio: cannot decode \"" + path + "\": " + Mix_GetError());
            return;
        }
    }
    Mix_VolumeMusic(mixerVolume(volume_));
    Mix_PlayMusic(music_, loop ? -1 : 0);   // 0: once
}

void SdlMixerOutput::stopMusic() { Mix_HaltMusic(); }

void SdlMixerOutput::setMusicVolume(float volume) {
    volume_ = volume;
    Mix_VolumeMusic(mixerVolume(volume));
}

Mix_Chunk* SdlMixerOutput::effect(const std::string& path) {
    auto found = effects_.find(path);
    if (found != effects_.end()) return found->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    // A file that cannot be decoded is remembered as null, so it is reported only once.
    if (!chunk) reportError("audio: cannot decode \"" + path + "\": " + Mix_GetError());
    effects_[path] = chunk;
    return chunk;
}

int SdlMixerOutput::playEffect(const std::string& path, bool loop, float, float pan, float gain) {
    Mix_Chunk* chunk = effect(path);
    if (!chunk) return 0;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return 0;   // every channel busy: this effect is dropped
    // A channel keeps the volume of the effect it played before, so it is set for each new one.
    Mix_Volume(channel, mixerVolume(gain));
    pan = std::clamp(pan, -1.0f, 1.0f);
    // Pan lowers the far side and leaves the near one full: 0.5 gives left 127 and right 255, and
    // -1 gives left 255 and right 0.
    auto left = static_cast<Uint8>(255 * (pan > 0 ? 1 - pan : 1));
    auto right = static_cast<Uint8>(255 * (pan < 0 ? 1 + pan : 1));
    Mix_SetPanning(channel, left, right);
    // Channels count from 0, so one is added to keep 0 for "nothing played".
    return channel + 1;
}

void SdlMixerOutput::stopAllEffects() { Mix_HaltChannel(-1); }

}  // namespace engine
