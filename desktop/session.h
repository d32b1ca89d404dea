#pragma once
// One run of the game on the desktop, hosted as a device would: the engine context, the simulated
// host layer, the application delegate, and the frame loop through which every step goes.
//
// Every frame: the stage advances one frame, the host delivers the replies then due, and the frame
// hooks run (the window draws and paces, the scene shots look for a new scene).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/simulated_host.h"
#include "engine/engine.h"
#include "engine/input/listeners.h"
#include "shell/app_delegate.h"

namespace desktop {

struct SessionSettings {
    std::string dataDir;
    engine::Extent windowPixels{480, 720};
    int bannerHeight = 72;
    int rewardedCode = 0;
    bool silentErrors = false;   // keep error lines off standard error (tests that provoke them)
};

enum class TouchPhase { Down, Move, Up, Cancel };

class Session {
public:
    explicit Session(const SessionSettings& settings);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    engine::Context& context() { return context_; }
    SimulatedHost& host() { return *host_; }

    // The delegate's launch; then, when `scene` names a screen, that screen replaces the first one
    // (the launch's key resets have run). False with the reason when the screen is unknown.
    bool launch(const std::string& scene, std::string& why);

    void frame();
    void frames(int count);
    void wait(double seconds);                      // whole frames, rounded up
    void touch(TouchPhase phase, engine::Point design);   // then one frame
    void key(engine::Key key);                      // released; then one frame
    void background();
    void foreground();

    void addFrameHook(std::function<void()> hook) { hooks_.push_back(std::move(hook)); }
    // Runs before each frame: the last moment a scene about to be replaced is still on screen.
    void addBeforeFrameHook(std::function<void()> hook) { beforeHooks_.push_back(std::move(hook)); }
    void requestQuit() { quit_ = true; }            // the window was closed
    bool quitRequested() const { return quit_; }
    bool gameEnded() const { return context_.stage.ended(); }
    bool stopped() const { return quit_ || gameEnded(); }

    std::string runningScreen();                    // the running scene's layer class, "" none

private:
    engine::Context context_;
    std::shared_ptr<SimulatedHost> host_;
    AppDelegate app_;
    std::vector<std::function<void()>> hooks_;
    std::vector<std::function<void()>> beforeHooks_;
    bool quit_ = false;
};

// The class of `scene`'s first layer child ("MainMenu"), "" when it has none.
std::string screenOf(engine::Node* scene);

}  // namespace desktop
