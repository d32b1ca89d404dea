#pragma once
// A whole scripted game played through the runner's session, its sound pulled before every frame
// as a device's audio thread would (so a sound the trace shows at t starts t seconds in), kept as
// a loudness envelope, beside every sound event of the trace.
#include <cmath>
#include <mutex>
#include <string>
#include <vector>

#include "desktop/script.h"
#include "desktop/session.h"

namespace sound_testing {

struct SoundEvent {
    double t = 0;
    std::string ev;      // "effect", "music", "stop-effects", "stop-music", "music-volume"
    std::string file;
    bool loop = false;
    double value = 0;    // music-volume
};

class GameSound {
public:
    static constexpr int Rate = 48000;
    static constexpr int BlockFrames = Rate / 100;   // the envelope's 10 ms

    // `pullEachFrame` false: the test pulls on a thread of its own instead.
    explicit GameSound(bool pullEachFrame = true);
    ~GameSound();
    desktop::Session& session() { return session_; }
    // Plays the steps after the launch; false with the failing line's reason.
    bool play(const std::vector<desktop::Step>& steps, std::string& why);

    std::vector<SoundEvent> events() const;
    // The loudest sample of each 10 ms, both channels.
    const std::vector<float>& envelope() const { return envelope_; }
    float loudest(double from, double to) const;   // over [from, to) seconds
    double fileSeconds(const std::string& file);   // a pack sound's playing time

private:
    void pull(int frames);
    desktop::Session session_;
    int subscription_ = 0;
    mutable std::mutex lock_;
    std::vector<SoundEvent> events_;
    std::vector<float> samples_, envelope_;
    float blockPeak_ = 0;
    int blockFill_ = 0;
    long long pulled_ = 0;
};

// The whole-game walkthrough's steps, with a tap on the main menu's sound button (the music off)
// once its touches open; false with the reason when the script cannot be read.
bool wholeGameWithTheMusicOff(std::vector<desktop::Step>& steps, std::string& why);

}  // namespace sound_testing
