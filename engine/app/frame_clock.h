#pragma once
// The game's fixed step under a host's frame times: the host calls at its display's rate (30, 60,
// 90, 120 Hz, with jitter) and says when each frame is; the game's clock still advances in whole
// steps of 1/rate s, as many as the host's time has gone past, so it plays at the same speed on
// any screen and every run of the same steps is the same run.
#include <cstdint>

namespace engine {

class FrameClock {
public:
    FrameClock(int stepsPerSecond, int maxSteps) : rate_(stepsPerSecond), maxSteps_(maxSteps) {}

    // The steps due at the host time `nanos` (monotonic): 0 to maxSteps. The first call after
    // construction or restart() gives one step. A stall longer than maxSteps steps is dropped.
    int stepsAt(int64_t nanos);
    // The next call starts the count again (after the app was in the background).
    void restart() { started_ = false; }
    // The host's time went backwards (a clock changed under it): counted from this time anew.
    bool wentBack() const { return wentBack_; }

private:
    int rate_, maxSteps_;
    bool started_ = false, wentBack_ = false;
    int64_t origin_ = 0, last_ = 0;
    int64_t done_ = 0;      // steps run since origin_, the skipped ones included
};

}  // namespace engine
