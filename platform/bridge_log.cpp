#include "platform/bridge_log.h"

#include <chrono>
#include <mutex>

#include "engine/core/log.h"

namespace bridgeLog {

namespace {

using Clock = std::chrono::steady_clock;
constexpr int PrintedRepeats = 5;   // of one line within a second, before the rest are summed up

struct Limiter {
    std::mutex lock;
    std::string last;
    int repeats = 0;            // of `last` printed in this second
    long long skipped = 0;      // of `last` not printed in this second
    Clock::time_point since;
    long long heldBack = 0;
};

Limiter& limiter() {
    static Limiter* shared = new Limiter;   // host threads may report during exit
    return *shared;
}

std::string summary(long long skipped) {
    return "bridge: the line above came " + std::to_string(skipped) + " more times in a second; not printed";
}

}  // namespace

void error(const std::string& line, bool quiet) {
    Limiter& l = limiter();
    std::unique_lock<std::mutex> hold(l.lock);
    if (quiet) {
        ++l.heldBack;
        return;
    }
    const Clock::time_point now = Clock::now();
    std::string before;
    if (line != l.last || now - l.since >= std::chrono::seconds(1)) {
        if (l.skipped > 0) before = summary(l.skipped);
        l.last = line;
        l.repeats = 0;
        l.skipped = 0;
        l.since = now;
    }
    if (l.repeats >= PrintedRepeats) {
        ++l.skipped;
        ++l.heldBack;
        return;
    }
    ++l.repeats;
    hold.unlock();
    if (!before.empty()) engine::logLine(before);
    engine::logLine(line);
}

long long heldBack() {
    Limiter& l = limiter();
    std::lock_guard<std::mutex> hold(l.lock);
    return l.heldBack;
}

}  // namespace bridgeLog
