#pragma once
// One run of the game on the desktop, hosted as a device hosts it: the game made and driven through
// the embedding API (bobbinfair.h), with the simulated host layer on the bridge.
//
// Every frame: the game is handed the host's frame time (see host_clock.h) and runs the 1/30 s
// steps that time calls for (drawn into the surface's pixels, when there is one), the host
// delivers the replies then due, and the frame hooks run (the window shows the picture
// and paces, the scene shots look for a new scene). The runner also watches the game through
// read-only views: its trace, its stage (the scene tree, for node targets, dumps and the clock)
// and its view (design points to surface pixels).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/host_clock.h"
#include "desktop/simulated_host.h"
#include "desktop/zip_assets.h"
#include "engine/engine.h"
#include "engine/input/listeners.h"
#include "platform/bobbinfair.h"

namespace desktop {

class Recorder;

struct SessionSettings {
    std::string dataDir;                  // "" a fresh temporary folder
    std::vector<std::string> assetDirs;   // empty: the engine's default roots
    std::string assetsZip;                // the whole pack from this zip file, through the asset reader
    engine::Extent windowPixels{480, 720};
    int bannerHeight = 72;
    int rewardedCode = 0;
    bool silentErrors = false;   // keep error lines off standard error (tests that provoke them)
    bool parentalGate = false;   // the app's grown-up check (bobbinfair_settings.parental_gate)
    int hostRate = HostClock::DefaultRate;   // the host's frames a second
    double hostJitterMs = 0;                 // each frame off by up to this, at random
    bool letterbox = false;      // bobbinfair_settings.fit
    int insets[4] = {0, 0, 0, 0};   // left, top, right, bottom window pixels
};

using TouchPhase = engine::TouchPhase;

// Pixels the game's frames are drawn into, held for one call (a window's texture).
class Surface {
public:
    virtual ~Surface() = default;
    // Pixels at the game's surface size; false: draw nothing this time.
    virtual bool lock(void*& pixels, size_t& stride) = 0;
    virtual void unlock() = 0;
};

class Session {
public:
    explicit Session(const SessionSettings& settings);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The engine itself, for tests that set up a scene of their own; the runner uses the views.
    engine::Context& context();
    engine::Trace& trace();                 // to listen to, as the trace writer does
    const engine::Stage& stage();
    const engine::View& view();
    std::vector<std::string> storeOpenErrors();   // the store's lines from the game's making
    bobbinfair_game* game() { return game_; }
    SimulatedHost& host() { return *host_; }

    // The game's start-up; then, when `scene` names a screen, that screen replaces the first one
    // (the launch's key resets have run). False with the reason when the screen is unknown.
    bool launch(const std::string& scene, std::string& why);

    void seed(uint64_t seed) {   // before launch; the host's jitter draws from it too
        bobbinfair_seed(game_, seed);
        clock_.reseed(seed);
    }
    HostClock& clock() { return clock_; }

    void frame();                                   // one frame of the host: 0 or more steps
    int lastSteps() const { return lastSteps_; }    // the steps the last frame ran
    void frames(int count);                         // frames until `count` steps have run
    void drawInto(Surface* surface) { surface_ = surface; }   // every frame from now on (null: none)
    void redraw();                                  // the frame again into the surface, no step
    void draw(void* pixels, size_t stride);         // the frame again into these pixels
    void wait(double seconds);                      // whole frames, rounded up
    void touch(TouchPhase phase, engine::Point design);   // then one frame
    void key(engine::Key key);                      // released; then one frame
    void background();                              // a finger held down is cancelled first
    void foreground();
    void deliver(const std::string& text);          // a host message, as a script's host step

    // Input as a window reports it, between frames: window pixels, origin top left.
    void feedTouch(TouchPhase phase, engine::Point pixel);
    void feedKey(engine::Key key);
    void surfaceChanged(int width, int height);
    std::function<void(const std::string&)> onOpenUrl;   // the privacy page asked for

    void addFrameHook(std::function<void()> hook) { hooks_.push_back(std::move(hook)); }
    // Runs before each frame: the last moment a scene about to be replaced is still on screen.
    void addBeforeFrameHook(std::function<void()> hook) { beforeHooks_.push_back(std::move(hook)); }
    // What the player does from now on goes to `recorder` too (null: no more).
    void record(Recorder* recorder) { recorder_ = recorder; }

    void requestQuit() { quit_ = true; }            // the window was closed
    bool quitRequested() const { return quit_; }
    bool gameEnded() { return bobbinfair_exit_status(game_) >= 0; }
    bool stopped() { return quit_ || gameEnded(); }
    int exitStatus() { return bobbinfair_exit_status(game_); }   // -1 while the game goes on

    std::string runningScreen() { return bobbinfair_screen(game_); }

private:
    std::unique_ptr<ZipAssets> zip_;        // outlives the game, which reads from it
    std::shared_ptr<SimulatedHost> host_;   // outlives the game, which sends to it
    bobbinfair_game* game_ = nullptr;
    HostClock clock_;
    int lastSteps_ = 0;
    long owed_ = 0;        // steps still to run for frames(); below 0, steps run ahead of it
    long credit_ = 0;      // what the last frame counts towards them
    bool away_ = false;    // in the background: no steps run, host time counts instead
    bool fingerDown_ = false;   // the game has seen the finger go down and not come up
    engine::Point finger_;      // surface pixels, where the game last saw it
    int64_t lastTime_ = 0; // the last frame's host time
    bool framed_ = false;  // a frame has been handed its time
    Surface* surface_ = nullptr;
    std::vector<std::function<void()>> hooks_;
    std::vector<std::function<void()>> beforeHooks_;
    bool quit_ = false;
    Recorder* recorder_ = nullptr;
    std::string lastScreen_;   // for the recording's scene comments
    void feedToGame(TouchPhase phase, engine::Point pixel);
    void recordSteps();   // the last frame's steps and a new scene, to the recording
};

}  // namespace desktop
