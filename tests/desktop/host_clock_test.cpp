// The window's clock on real time: what is held (a pause, an ad card) is left out of the times it
// hands the game. Bounded by the wall clock around it, so a loaded machine cannot make it fail.
#include "desktop/host_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using Wall = std::chrono::steady_clock;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

TEST(HostClock, TheTimeHeldIsLeftOutOfTheHostsTime) {
    desktop::HostClock clock;
    clock.setReal(true);
    const auto start = Wall::now();
    const int64_t first = clock.next();
    clock.hold(true);
    std::this_thread::sleep_for(milliseconds(300));
    clock.hold(false);
    const int64_t second = clock.next();
    const auto wall = Wall::now() - start;
    EXPECT_GE(clock.timeHeld(), milliseconds(300));
    EXPECT_LE(nanoseconds(second - first), wall - milliseconds(300)) << "the 300 ms held are the host's time";
    EXPECT_GT(second, first) << "and the time not held goes on";
}

}  // namespace
