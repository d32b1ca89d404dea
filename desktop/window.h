#pragma once
// The game in an SDL window: the mouse is the finger, Escape and Backspace are the Back key, the
// window may be any size (the design area stretches to it), sound plays through the mixer. The
// simulated host's banner shows as a strip at the top and its interstitials as an ad card, closed
// by a click, with the app in the background while the card is up (as on a device). Minimising the
// window sends the app to the background too. While the app is in the background the run waits,
// so a script played in the window goes on once the card is closed.
#include <memory>
#include <string>

#include "desktop/pacer.h"
#include "engine/core/geometry.h"

union SDL_Event;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {
class Renderer;
}

namespace desktop {

class Session;

class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False with the reason when no window can be opened (no display).
    bool open(int width, int height, std::string& why);
    // Draws the session's frames, feeds it the window's input and paces it at its frame rate.
    void attach(Session& session, int bannerHeight);
    void play();   // until the window is closed or the game ends
    SDL_Window* sdl() const { return window_; }

private:
    void afterFrame();
    void handle(const SDL_Event& event);
    void setCard(bool up);
    void setMinimised(bool on);
    void changedAway(bool wasAway);    // to the background or back, when away() changed
    bool away() const { return cardUp_ || minimised_; }
    void cancelFinger();               // the held button's touch, if any
    void draw();
    bool showFrame();                  // the engine's frame onto the window; false when it cannot
    SDL_Window* window_ = nullptr;
    // The engine draws each frame into its own pixels; the window shows them as one texture of the
    // window's output size, with the host's stand-ins drawn over it.
    std::unique_ptr<engine::Renderer> renderer_;
    SDL_Renderer* screen_ = nullptr;
    SDL_Texture* shown_ = nullptr;
    int shownWidth_ = 0, shownHeight_ = 0;
    Session* session_ = nullptr;
    Pacer pacer_;
    int bannerHeight_ = 0;
    bool fingerDown_ = false;
    engine::Point finger_;             // window pixels, where the held button last was
    bool cardUp_ = false, minimised_ = false;
    bool titled_ = false;
};

}  // namespace desktop
