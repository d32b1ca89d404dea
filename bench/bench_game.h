#pragma once
// The whole game made and launched through the embedding API, the way a device hosts it, with a
// host layer that takes every message and answers none. The benchmarks drive it through the API
// and read the engine's context to pick their targets. Errors are kept off the terminal but
// counted, so a figure measured on a screen that went wrong is flagged instead of trusted.
#include <memory>
#include <string>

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

    // Launches the game and, unless the screen is the first one, switches to it at once.
    // False (with `why` set) when the screen is not part of this build.
    bool open(const std::string& screen, std::string& why);
    std::string runningScreen() const;   // the class of the running scene's layer, "" when none

    engine::Context& context();
    drive::Driver& driver() { return *driver_; }
    int errors() const { return errors_; }
    const std::string& firstError() const { return firstError_; }

private:
    bobbinfair_game* game_ = nullptr;
    std::unique_ptr<drive::Driver> driver_;
    int errors_ = 0;
    std::string firstError_;
};

}  // namespace bench
