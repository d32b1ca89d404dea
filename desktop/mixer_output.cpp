#include "desktop/mixer_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "engine/trace/trace.h"

namespace desktop {

namespace {

constexpr int Channels = 32;          // effects that may sound at once
constexpr size_t MostQueued = 256;    // calls waiting beyond this are dropped, not held
constexpr auto CloseWait = std::chrono::seconds(2);

int mixerVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

// Shared by the back-end and its thread, so that a thread stuck in the mixer past the close can
// still finish safely: it is then left behind, and carries out nothing more.
struct MixerOutput::Player {
    explicit Player(engine::Trace& trace) : trace(trace) {}

    engine::Trace& trace;
    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::function<void()>> jobs;
    bool busy = false;         // a job is being carried out
    bool stopping = false;     // the back-end is closing: carry out what is queued, close, leave
    bool finished = false;     // the thread has left its loop
    bool abandoned = false;    // the back-end has gone: report nothing, carry out nothing
    bool behind = false;       // dropped calls were reported
    std::thread thread;

    // The thread's alone.
    std::map<std::string, Mix_Chunk*> effects;
    Mix_Music* music = nullptr;
    std::string musicPath;
    std::shared_ptr<const engine::Bytes> musicBytes;
    float volume = 1;          // the game's music volume
    float master = 1;

    void report(const std::string& line) {
        std::lock_guard<std::mutex> hold(lock);
        if (!abandoned) trace.error(line);
    }

    void post(std::function<void()> job) {
        std::lock_guard<std::mutex> hold(lock);
        if (jobs.size() >= MostQueued) {
            if (!behind) trace.error("audio: the sound output is not keeping up; sounds are dropped until it does");
            behind = true;
            return;
        }
        jobs.push_back(std::move(job));
        changed.notify_all();
    }

    void run() {
        std::unique_lock<std::mutex> hold(lock);
        for (;;) {
            changed.wait(hold, [this] { return !jobs.empty() || stopping || abandoned; });
            if (abandoned || jobs.empty()) break;
            std::function<void()> job = std::move(jobs.front());
            jobs.pop_front();
            busy = true;
            hold.unlock();
            job();
            hold.lock();
            busy = false;
            if (jobs.empty()) behind = false;
            changed.notify_all();
        }
        if (!abandoned) {
            hold.unlock();
            close();
            hold.lock();
        }
        finished = true;
        changed.notify_all();
        hold.unlock();
        SDL_TLSCleanup();   // SDL keeps its error text per thread, and this thread is not one of SDL's
    }

    Mix_Chunk* effect(const engine::SoundData& sound) {
        const std::string& path = sound.where;
        auto found = effects.find(path);
        if (found != effects.end()) return found->second;
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(sound.bytes->data(), int(sound.bytes->size())), 1);
        // A file that cannot be decoded is remembered as null, so it is reported only once.
        if (!chunk) report("audio: cannot decode \"" + path + "\": " + Mix_GetError());
        effects[path] = chunk;
        return chunk;
    }

    void playMusic(const engine::SoundData& sound, bool loop) {
        const std::string& path = sound.where;
        if (path != musicPath || !music) {
            Mix_HaltMusic();
            if (music) Mix_FreeMusic(music);
            musicPath = path;
            musicBytes = sound.bytes;   // the music streams from them while it plays
            SDL_RWops* file = SDL_RWFromConstMem(musicBytes->data(), int(musicBytes->size()));
            music = file ? Mix_LoadMUSType_RW(file, sound.type == engine::SoundType::Mp3 ? MUS_MP3 : MUS_WAV, 1) : nullptr;
            if (!music) {
                report("audio: cannot decode \"" + path + "\": " + Mix_GetError());
                return;
            }
        }
        Mix_VolumeMusic(mixerVolume(volume * master));
        Mix_PlayMusic(music, loop ? -1 : 0);   // 0: once
    }

    void playEffect(const engine::SoundData& sound, bool loop, float pan, float gain) {
        Mix_Chunk* chunk = effect(sound);
        if (!chunk) return;
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) return;   // every channel busy: this effect is dropped
        Mix_Volume(channel, mixerVolume(gain));
        pan = std::clamp(pan, -1.0f, 1.0f);
        auto left = static_cast<Uint8>(255 * (pan > 0 ? 1 - pan : 1));
        auto right = static_cast<Uint8>(255 * (pan < 0 ? 1 + pan : 1));
        Mix_SetPanning(channel, left, right);
    }

    void close() {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (music) Mix_FreeMusic(music);
        music = nullptr;
        for (auto& entry : effects)
            if (entry.second) Mix_FreeChunk(entry.second);
        effects.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

std::unique_ptr<MixerOutput> MixerOutput::open(engine::Trace& trace) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        trace.error(std::string("audio: no sound device, playing silently: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        trace.error(std::string("audio: cannot open the sound device, playing silently: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(Channels);
    auto player = std::make_shared<Player>(trace);
    player->thread = std::thread([player] { player->run(); });
    return std::unique_ptr<MixerOutput>(new MixerOutput(player));
}

MixerOutput::~MixerOutput() {
    Player& p = *player_;
    std::unique_lock<std::mutex> hold(p.lock);
    p.stopping = true;
    p.changed.notify_all();
    if (p.changed.wait_for(hold, CloseWait, [&p] { return p.finished; })) {
        hold.unlock();
        p.thread.join();
        return;
    }
    // Stuck in the mixer: the process goes on (or ends) without it.
    p.abandoned = true;
    p.trace.error("audio: the sound output did not close; it is left behind");
    p.changed.notify_all();
    hold.unlock();
    p.thread.detach();
}

void MixerOutput::playMusic(const engine::SoundData& sound, bool loop) {
    Player* p = player_.get();
    p->post([p, sound, loop] { p->playMusic(sound, loop); });
}

void MixerOutput::stopMusic() {
    player_->post([] { Mix_HaltMusic(); });
}

void MixerOutput::setMusicVolume(float volume) {
    Player* p = player_.get();
    p->post([p, volume] {
        p->volume = volume;
        Mix_VolumeMusic(mixerVolume(volume * p->master));
    });
}

void MixerOutput::setMasterVolume(float volume) {
    Player* p = player_.get();
    p->post([p, volume] {
        p->master = std::clamp(volume, 0.0f, 1.0f);
        Mix_MasterVolume(mixerVolume(p->master));   // the effects' channels; music has its own volume
        Mix_VolumeMusic(mixerVolume(p->volume * p->master));
    });
}

void MixerOutput::setPaused(bool paused) {
    player_->post([paused] {
        if (paused) {
            Mix_Pause(-1);
            Mix_PauseMusic();
        } else {
            Mix_Resume(-1);
            Mix_ResumeMusic();
        }
    });
}

void MixerOutput::playEffect(const engine::SoundData& sound, bool loop, float, float pan, float gain) {
    Player* p = player_.get();
    // An effect's bytes were read as its type by the engine, so the mixer's own look at them agrees.
    p->post([p, sound, loop, pan, gain] { p->playEffect(sound, loop, pan, gain); });
}

void MixerOutput::stopAllEffects() {
    player_->post([] { Mix_HaltChannel(-1); });
}

void MixerOutput::drain() {
    Player& p = *player_;
    std::unique_lock<std::mutex> hold(p.lock);
    p.changed.wait(hold, [&p] { return (p.jobs.empty() && !p.busy) || p.finished; });
}

}  // namespace desktop
