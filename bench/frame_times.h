#pragma once
// Per-frame timings: each frame is timed on its own and the figures are medians, so one slow frame
// (a page fault, a picture decoded on first use) does not move them.
#include <chrono>
#include <vector>

namespace bench {

class FrameTimes {
public:
    void add(double seconds) { samples_.push_back(seconds); }
    size_t count() const { return samples_.size(); }
    double total() const;
    double median() const;   // seconds; 0 when empty
    double percentile(double share) const;   // the sample `share` of the way up (0..1); 0 when empty
    double max() const;

private:
    std::vector<double> samples_;
};

// Times one stretch of work in seconds on the steady clock.
class Stopwatch {
public:
    Stopwatch() : start_(std::chrono::steady_clock::now()) {}
    double seconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace bench
