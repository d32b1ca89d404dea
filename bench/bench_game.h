#pragma once
// The whole game made, launched, driven and drawn through the embedding API, the way a device hosts
// it, with a host layer that takes every message and answers none. The benchmarks watch it only
// through read-only views (its stage, for node targets and the pictures on screen, and its view).
// Errors are kept off the terminal but counted, so a figure measured on a screen that went wrong
// is flagged instead of trusted.
#include <cstdint>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "platform/bobbinfair.h"
#include "tests/drive/driver.h"

namespace bench {

class BenchGame {
public:
    BenchGame();
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    // Launches the game at the screen (bobbinfair_start_at) and plays its first frame. False (with
    // `why` set) when the screen is not part of this build or did not start.
    bool open(const std::string& screen, std::string& why);
    std::string runningScreen() const;   // the class of the running scene's layer, "" when none

    bobbinfair_game* handle() { return game_; }
    // One host frame a step after the last (the driver's frames too): bobbinfair_frame's bits.
    int frame(void* pixels, size_t stride);
    drive::Driver& driver() { return *driver_; }
    const engine::Stage& stage() const;
    const engine::View& view() const;
    int errors() const { return errors_; }
    const std::string& firstError() const { return firstError_; }

    // The one door past the API: puts a node of the benchmark's own on top of the running scene.
    // The partial frame moves a picture of its own, and no host call adds to a scene.
    void benchOnlyAddOnTop(engine::Node* node);

private:
    bobbinfair_game* game_ = nullptr;
    int64_t calls_ = 0;   // frame calls so far, one step apart
    std::unique_ptr<drive::Driver> driver_;
    int errors_ = 0;
    std::string firstError_;
};

// The game's error count as the benchmark's "errors" counter, and the first error on standard
// error when there was one.
void flagErrors(benchmark::State& state, const BenchGame& game, const char* screen);

}  // namespace bench
