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
#include "engine/drive/recorder.h"
#include "engine/nodes/scene.h"
#include "platform/ndk_helper.h"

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

void keyUp(SDL_Keycode key) {
    SDL_Event e{};
    e.key.type = SDL_KEYUP;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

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
        window_.attach(session_, 72);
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
    engine::Recorder events_{session_.context().trace};
    desktop::Window window_;   // goes before the session
    std::vector<std::string> seen_;
};

TEST_F(DesktopWindow, TheMouseIsTheFingerAtAnyWindowSize) {
    // 480 x 720 pixels over 640 x 960 points: 0.75 pixels a point, y turned over.
    mouse(SDL_MOUSEBUTTONDOWN, 240, 180);
    mouse(SDL_MOUSEMOTION, 300, 360);
    mouse(SDL_MOUSEBUTTONUP, 300, 360);
    session_.frame();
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
    session_.frame();
    EXPECT_EQ(seen_, (std::vector<std::string>{"began 160,240", "ended 160,240"}));
}

TEST_F(DesktopWindow, EscapeAndBackspaceAreTheBackKeys) {
    keyUp(SDLK_ESCAPE);
    keyUp(SDLK_BACKSPACE);
    keyUp(SDLK_a);
    session_.frame();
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

}  // namespace
