// The window as a person plays it: SDL events in; touches, keys and the app's lifecycle out. Runs
// on SDL's offscreen video driver, so it needs no display.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "desktop/session.h"
#include "desktop/window.h"
#include "engine/nodes/scene.h"
#include "platform/ndk_helper.h"
#include "tests/drive/event_log.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// SDL loads its video driver's libraries with the window and unloads them at quit, so what they
// keep cannot be told apart from a leak of ours: allocations of a window test are not counted.
// Every other suite runs the same engine and game code with leak checking on.
struct DriverAllocations {
#if defined(__SANITIZE_ADDRESS__)
    DriverAllocations() { __lsan_disable(); }
    ~DriverAllocations() { __lsan_enable(); }
#endif
};

void mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    if (type == SDL_MOUSEMOTION) {
        e.motion.type = type;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

void key(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.key.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

void keyUp(SDL_Keycode code) { key(SDL_KEYUP, code); }
void keyDown(SDL_Keycode code) { key(SDL_KEYDOWN, code); }

desktop::SessionSettings settings() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    desktop::SessionSettings s;
    s.silentErrors = true;
    return s;
}

// A 480 x 720 window over an empty scene, with a touch and a key listener that write down what
// reaches the game, touches in design points.
class DesktopWindow : public ::testing::Test {
protected:
    DesktopWindow() {
        engine::Context& context = session_.context();
        context.stage.runFirst(engine::Scene::make());
        std::string why;
        if (!window_.open(480, 720, why)) {
            ADD_FAILURE() << why;
            return;
        }
        window_.attach(session_, desktop::AdCard::Mode::Card);
        // Frame times made up, one step each, so a loaded machine's late frames change nothing
        // here; the pause test below plays on the real clock.
        session_.clock().setReal(false);
        auto* touches = engine::TouchListener::make();
        touches->began = [this](const engine::Touch& t) {
            seen_.push_back("began " + at(t));
            return true;
        };
        touches->moved = [this](const engine::Touch& t) { seen_.push_back("moved " + at(t)); };
        touches->ended = [this](const engine::Touch& t) { seen_.push_back("ended " + at(t)); };
        touches->cancelled = [this](const engine::Touch&) { seen_.push_back("cancelled"); };
        context.input.addTouch(touches, 1);
        auto* keys = engine::KeyListener::make();
        keys->released = [this](engine::Key k) {
            seen_.push_back(k == engine::Key::Back ? "back" : k == engine::Key::Backspace ? "backspace" : "other");
        };
        context.input.addKey(keys, 1);
        session_.frame();
        seen_.clear();
    }

    static std::string at(const engine::Touch& t) {
        return std::to_string(int(t.location.x + 0.5f)) + "," + std::to_string(int(t.location.y + 0.5f));
    }
    std::vector<std::string> lifecycle() const {
        std::vector<std::string> out;
        for (const engine::Event& e : events_.events())
            if (e.ev == "background" || e.ev == "foreground") out.push_back(e.ev);
        return out;
    }

    // Once the app has gone to the background, `act` from another thread (the run is held).
    std::thread whenAway(std::function<void()> act) {
        return std::thread([this, act] {
            while (events_.count("background") == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            act();
        });
    }

    DriverAllocations untracked_;  // first in, last out
    desktop::Session session_{settings()};
    drive::EventLog events_{session_.context().trace};
    desktop::Window window_;   // goes before the session
    std::vector<std::string> seen_;
};

TEST_F(DesktopWindow, TheMouseIsTheFingerAtAnyWindowSize) {
    // 480 x 720 pixels over 640 x 960 points: 0.75 pixels a point, y turned over.
    mouse(SDL_MOUSEBUTTONDOWN, 240, 180);
    mouse(SDL_MOUSEMOTION, 300, 360);
    mouse(SDL_MOUSEBUTTONUP, 300, 360);
    session_.frames(3);   // one input a frame
    EXPECT_EQ(seen_, (std::vector<std::string>{"began 320,720", "moved 400,480", "ended 400,480"}));

    // Squat and wide: each axis stretched on its own, nothing cropped.
    SDL_SetWindowSize(window_.sdl(), 320, 240);
    session_.frame();
    EXPECT_FLOAT_EQ(session_.context().view.windowPixels().width, 320);
    EXPECT_FLOAT_EQ(session_.context().view.windowPixels().height, 240);
    seen_.clear();
    mouse(SDL_MOUSEBUTTONDOWN, 80, 180);
    mouse(SDL_MOUSEBUTTONUP, 80, 180);
    mouse(SDL_MOUSEMOTION, 10, 10);   // no button held: no touch
    session_.frames(3);
    EXPECT_EQ(seen_, (std::vector<std::string>{"began 160,240", "ended 160,240"}));
}

TEST_F(DesktopWindow, EscapeAndBackspaceAreTheBackKeys) {
    keyUp(SDLK_ESCAPE);
    keyUp(SDLK_BACKSPACE);
    keyUp(SDLK_a);
    session_.frames(3);
    EXPECT_EQ(seen_, (std::vector<std::string>{"back", "backspace"}));
}

// A card asked for while the finger is down: the touch is cancelled, the app goes to the
// background, and the run waits (as the game does) until a click closes the card. The click
// that closes it is not a touch.
TEST_F(DesktopWindow, AnAdCardHoldsTheRunUntilAClickClosesIt) {
    mouse(SDL_MOUSEBUTTONDOWN, 240, 360);
    session_.frame();
    SendMessageWithParams("loadAdMobInterstitial", nullptr);
    std::thread closer = whenAway([] {
        mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
        mouse(SDL_MOUSEBUTTONUP, 10, 10);
    });
    session_.frame();   // returns once the card is closed
    closer.join();
    EXPECT_EQ(lifecycle(), (std::vector<std::string>{"background", "foreground"}));
    EXPECT_TRUE(session_.context().stage.looping());
    mouse(SDL_MOUSEBUTTONUP, 240, 360);   // the cancelled touch's release goes nowhere
    session_.frame();
    EXPECT_EQ(seen_, (std::vector<std::string>{"began 320,480", "cancelled"}));
}

TEST_F(DesktopWindow, BackClosesTheCardWithoutReachingTheGame) {
    SendMessageWithParams("callChartBoostInterAd", nullptr);
    std::thread closer = whenAway([] { keyUp(SDLK_ESCAPE); });
    session_.frame();
    closer.join();
    EXPECT_EQ(lifecycle(), (std::vector<std::string>{"background", "foreground"}));
    EXPECT_TRUE(seen_.empty());
}

// The game sees at most one input a frame, so a recording of the session holds what it saw:
// moves between two frames are one move, the last.
TEST_F(DesktopWindow, OneInputAFrameWithMovesMerged) {
    mouse(SDL_MOUSEBUTTONDOWN, 240, 180);
    mouse(SDL_MOUSEMOTION, 250, 200);
    mouse(SDL_MOUSEMOTION, 300, 360);
    mouse(SDL_MOUSEBUTTONUP, 300, 360);
    keyUp(SDLK_ESCAPE);
    std::vector<size_t> perFrame;
    for (int i = 0; i < 5; ++i) {
        session_.frame();
        perFrame.push_back(seen_.size());
    }
    EXPECT_EQ(perFrame, (std::vector<size_t>{1, 2, 3, 4, 4}));
    EXPECT_EQ(seen_, (std::vector<std::string>{"began 320,720", "moved 400,480", "ended 400,480", "back"}));
}

// P pauses: the clock stands, the run is held, a click meanwhile is no touch; P again resumes.
TEST_F(DesktopWindow, PauseHoldsTheClockAndIgnoresTouches) {
    session_.clock().setReal(true);
    session_.frame();
    const long before = session_.context().stage.frames();
    const auto pausedFrom = std::chrono::steady_clock::now();
    keyDown(SDLK_p);
    std::thread player([this] {
        while (!window_.paused()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        mouse(SDL_MOUSEBUTTONDOWN, 240, 360);
        mouse(SDL_MOUSEBUTTONUP, 240, 360);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        keyDown(SDLK_SPACE);
    });
    session_.frame();   // returns once resumed
    player.join();
    EXPECT_FALSE(window_.paused());
    EXPECT_EQ(session_.context().stage.frames(), before + session_.lastSteps()) << "no step ran while paused";
    // The 300 ms held are not the game's: the next frame does not catch up on them (the library
    // would run its most, 4 steps, for 9 steps' worth of time). It runs no more steps than the
    // time not held since the pause allows: on a loaded machine that time is longer, and more
    // steps are the game's own.
    session_.frame();
    const auto held = session_.clock().timeHeld();
    EXPECT_GT(held.count(), 0) << "the pause held the clock";
    const double notHeld = std::chrono::duration<double>(std::chrono::steady_clock::now() - pausedFrom - held).count();
    EXPECT_LE(session_.lastSteps(), int(notHeld * BOBBINFAIR_STEPS_PER_SECOND) + 1) << notHeld << " s not held";
    session_.frames(3);
    EXPECT_TRUE(seen_.empty());
    EXPECT_TRUE(lifecycle().empty()) << "a pause is not the app going to the background";
}

TEST_F(DesktopWindow, PlusAndMinusStepTheMasterVolumeWithinItsRange) {
    for (int i = 0; i < 12; ++i) keyDown(SDLK_MINUS);
    session_.frame();
    EXPECT_FLOAT_EQ(window_.volume(), 0);
    for (SDL_Keycode up : {SDLK_PLUS, SDLK_EQUALS, SDLK_KP_PLUS}) keyDown(up);
    session_.frame();
    EXPECT_FLOAT_EQ(window_.volume(), 0.3f);
    EXPECT_TRUE(seen_.empty()) << "the volume keys are the desktop's, not the game's";
}

// The strip is the room the running screen's squeeze leaves, at the window's size now: after a
// live resize it still meets the squeezed scene's top edge.
TEST_F(DesktopWindow, TheBannerStripIsTheRoomTheSqueezeLeaves) {
    engine::Scene* scene = engine::Scene::make();
    engine::Layer* layer = engine::Layer::make();
    layer->setScaleY(0.9f);
    scene->add(layer);
    session_.context().stage.replace(scene, 0);
    session_.frame();
    EXPECT_EQ(window_.bannerStrip(), 0) << "no banner shown yet";
    SendMessageWithParams("showAd", nullptr);
    EXPECT_EQ(window_.bannerStrip(), 72);
    SDL_SetWindowSize(window_.sdl(), 300, 600);
    session_.frame();
    EXPECT_EQ(window_.bannerStrip(), 60);
}

// Without ad cards an interstitial request changes nothing: no card, the app stays in front.
TEST(DesktopWindowAds, OffShowsNoCard) {
    [[maybe_unused]] DriverAllocations untracked;
    desktop::Session session{settings()};
    drive::EventLog events{session.context().trace};
    desktop::Window window;
    std::string why;
    ASSERT_TRUE(window.open(480, 720, why)) << why;
    window.attach(session, desktop::AdCard::Mode::Off);
    session.context().stage.runFirst(engine::Scene::make());
    session.frame();
    SendMessageWithParams("loadAdMobInterstitial", nullptr);
    session.frames(2);
    EXPECT_FALSE(window.card().up());
    EXPECT_EQ(events.count("background"), 0);
}

}  // namespace
