#pragma once
// The whole game under a fresh engine, launched the way the device launches it, with a host layer
// that takes every message and answers none. Errors are kept off the terminal but counted, so a
// figure measured on a screen that went wrong is flagged instead of trusted.
#include <memory>
#include <string>

#include "engine/drive/driver.h"
#include "engine/engine.h"
#include "shell/app_delegate.h"

namespace bench {

class BenchGame {
public:
    BenchGame();
    ~BenchGame();

    // Launches the game and, unless the screen is the first one, switches to it at once.
    // False (with `why` set) when the screen is not part of this build.
    bool open(const std::string& screen, std::string& why);
    std::string runningScreen() const;   // the class of the running scene's layer, "" when none

    engine::Context& context() { return *context_; }
    engine::Driver& driver() { return *driver_; }
    int errors() const { return errors_; }
    const std::string& firstError() const { return firstError_; }

private:
    std::unique_ptr<engine::Context> context_;
    std::unique_ptr<engine::Driver> driver_;
    AppDelegate app_;
    int errors_ = 0;
    std::string firstError_;
};

}  // namespace bench
