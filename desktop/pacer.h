#pragma once
// Holds the frame loop to real time: each call returns one frame interval after the one before.
#include <chrono>

namespace desktop {

class Pacer {
public:
    explicit Pacer(double intervalSeconds);
    void wait();

private:
    std::chrono::steady_clock::duration interval_;
    std::chrono::steady_clock::time_point next_;
};

}  // namespace desktop
