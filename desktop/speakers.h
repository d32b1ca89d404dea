#pragma once
// The window's speakers: an SDL audio device whose callback pulls the game's own mix through
// bobbinfair_audio, as a phone's audio callback does. On top of the game's sound the runner
// keeps two controls of its own: a master volume (music and effects together) and a pause that
// holds the sound where it is. The game's own pause (the app in the background) is silence from
// the library itself.
#include <atomic>
#include <memory>

#include "platform/bobbinfair.h"

namespace engine {
class Trace;
}

namespace desktop {

class Speakers {
public:
    static constexpr int Rate = 48000, Channels = 2;   // what the session asks the library for

    // Opens the default audio device and starts pulling; null (after one error line) when there
    // is none. The game must outlive the speakers.
    static std::unique_ptr<Speakers> open(bobbinfair_game* game, engine::Trace& trace);
    ~Speakers();   // the device closes first: no pull is running once this returns
    Speakers(const Speakers&) = delete;
    Speakers& operator=(const Speakers&) = delete;

    void setMasterVolume(float volume);   // 0 to 1
    void setPaused(bool paused);

private:
    Speakers(bobbinfair_game* game, unsigned device) : game_(game), device_(device) {}
    static void fill(void* self, unsigned char* stream, int bytes);
    bobbinfair_game* game_;
    unsigned device_;
    std::atomic<float> master_{1};
    std::atomic<bool> paused_{false};
};

}  // namespace desktop
