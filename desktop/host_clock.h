#pragma once
// When the host's display frames come, as the times it hands bobbinfair_frame: `rate` frames a
// second, each off by up to `jitter` milliseconds at random from the seed, as a phone's frames are.
// The game steps its own fixed 1/30 s from those times, so a script plays the same game at any
// rate.
//
// Simulated (headless), the times are made up and nothing waits: a run is as fast as the machine.
// Real (the window, --realtime), each call sleeps until its frame's time on the monotonic clock;
// time held (paused in the window) is left out, so the game does not catch up on it.
#include <chrono>
#include <cstdint>
#include <random>

namespace desktop {

class HostClock {
public:
    static constexpr int DefaultRate = 30;

    explicit HostClock(int rate = DefaultRate, double jitterMs = 0, uint64_t seed = 0);
    void setReal(bool real);
    void reseed(uint64_t seed) { random_.seed(seed); }

    int64_t next();          // the next frame's time in nanoseconds; real: once it has come
    void hold(bool held);    // real: the time from hold(true) to hold(false) is not the game's
    std::chrono::steady_clock::duration timeHeld() const { return held_; }   // real: since setReal
    void idle();             // real: sleep one frame, for a loop that runs no frames

private:
    using Clock = std::chrono::steady_clock;
    int64_t rate_;           // frames a second
    int64_t period_;         // nanoseconds between frames, about
    int64_t jitter_;         // nanoseconds, at most this far off either way
    std::mt19937_64 random_;
    bool real_ = false;
    int64_t calls_ = 0;
    Clock::time_point origin_{}, heldSince_{};
    Clock::duration held_{};
    bool holding_ = false;
    int64_t offset();        // this call's jitter
    int64_t hostNow() const; // real: nanoseconds since the first frame, less the time held
};

}  // namespace desktop
