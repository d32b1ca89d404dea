#include "engine/app/frame_clock.h"

namespace engine {

namespace {
constexpr int64_t NanosPerSecond = 1000000000;
}

int FrameClock::stepsAt(int64_t nanos) {
    wentBack_ = started_ && nanos < last_;
    if (!started_ || wentBack_) {
        // The first step is taken now; the later ones fall due half a step after each whole step,
        // so a host calling at the game's own rate steps once a call even with its jitter.
        const bool first = !started_;
        started_ = true;
        origin_ = last_ = nanos;
        done_ = 1;
        return first ? 1 : 0;
    }
    last_ = nanos;
    // Rebased now and then so the product below stays far from overflowing.
    if (nanos - origin_ > 3600 * NanosPerSecond) {
        const int64_t hours = (nanos - origin_) / (3600 * NanosPerSecond);
        origin_ += hours * 3600 * NanosPerSecond;
        done_ -= hours * 3600 * rate_;
    }
    const int64_t due = ((nanos - origin_) * rate_ + NanosPerSecond / 2) / NanosPerSecond + 1;
    int64_t steps = due - done_;
    if (steps <= 0) return 0;
    if (steps > maxSteps_) steps = maxSteps_;
    done_ = due;   // what the cap left out is dropped, not owed
    return static_cast<int>(steps);
}

}  // namespace engine
