#include "desktop/pacer.h"

#include <thread>

namespace desktop {

Pacer::Pacer(double intervalSeconds)
    : interval_(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(intervalSeconds))),
      next_(std::chrono::steady_clock::now()) {}

void Pacer::wait() {
    auto now = std::chrono::steady_clock::now();
    next_ += interval_;
    // After a stall (a slow frame, a debugger) start afresh instead of racing to catch up.
    if (now > next_ + 8 * interval_) next_ = now;
    std::this_thread::sleep_until(next_);
}

}  // namespace desktop
