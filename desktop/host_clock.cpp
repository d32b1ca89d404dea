#include "desktop/host_clock.h"

#include <thread>

namespace desktop {

HostClock::HostClock(int rate, double jitterMs, uint64_t seed)
    : rate_(rate > 0 ? rate : DefaultRate), period_(1000000000 / rate_), jitter_(static_cast<int64_t>(jitterMs * 1e6)),
      random_(seed) {}

void HostClock::setReal(bool real) {
    real_ = real;
    calls_ = 0;
    held_ = {};
}

int64_t HostClock::offset() {
    if (jitter_ <= 0 || calls_ == 0) return 0;
    return std::uniform_int_distribution<int64_t>(-jitter_, jitter_)(random_);
}

int64_t HostClock::next() {
    // Whole nanoseconds from the call's number, so the k-th frame of a rate that divides the
    // game's own falls on a step exactly.
    int64_t due = calls_ * 1000000000 / rate_ + offset();
    ++calls_;
    if (!real_) return due;
    if (calls_ == 1) origin_ = Clock::now();
    int64_t now = hostNow();
    if (now < due) {
        std::this_thread::sleep_for(std::chrono::nanoseconds(due - now));
        now = hostNow();
    } else if (now > due + period_) {
        // After a stall (a slow frame, a debugger) the frames go on from now instead of racing;
        // the game catches up on the stall as far as the library lets it.
        calls_ = now * rate_ / 1000000000 + 1;
    }
    return now;
}

int64_t HostClock::hostNow() const {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - origin_ - held_).count();
}

void HostClock::hold(bool held) {
    if (!real_ || held == holding_) return;
    holding_ = held;
    if (held) heldSince_ = Clock::now();
    else held_ += Clock::now() - heldSince_;
}

void HostClock::idle() {
    if (real_) std::this_thread::sleep_for(std::chrono::nanoseconds(period_));
}

}  // namespace desktop
