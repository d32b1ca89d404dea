#pragma once
// The game in an SDL window, hosted through the embedding API as a phone hosts it: each frame the
// game draws itself into the pixels of the window's texture, and the window shows that texture with
// the host's stand-ins over it. The mouse is the finger, Escape and Backspace are the Back key, the
// window may be any size (the design area stretches to it, exact fit), sound plays through the
// game's own mixer, pulled by the speakers' audio callback. The window's title is the game's name.
//
// The simulated host's banner shows as a strip at the top, as tall as the room the running scene
// leaves for it, and its interstitials as an ad card (see ad_card.h), with the app in the
// background while the card is up, as on a device. Minimising the window sends the app to the
// background too. While the app is in the background the run waits, so a script played in the
// window goes on once the card has closed.
//
// Keys of the desktop's own: F11 or Alt+Enter toggle fullscreen; P or Space pause and resume the
// game's clock (no frames, no touches, the sound held; a pause sign shows); + and - step the
// speakers' master volume (music and effects together; a bar shows for a moment).
//
// The game is fed at most one input a frame (moves between two frames are one move, the last), so
// a recording of the session (--record) replays exactly what the game saw.
#include <deque>
#include <memory>
#include <string>

#include "desktop/ad_card.h"
#include "desktop/session.h"
#include "engine/core/geometry.h"

union SDL_Event;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace desktop {

class Speakers;

class Window : private Surface {
public:
    static constexpr const char* Title = "bobbinfair";
    static constexpr float VolumeStep = 0.1f;

    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The largest 2:3 size (width:height) up to 90% of the desktop's height, so the design's
    // touch targets are as large as the screen allows. False (sizes unchanged) with no display.
    static bool fitScreen(int& width, int& height);

    // False with the reason when no window can be opened (no display).
    bool open(int width, int height, std::string& why);
    // Draws the session's frames, feeds it the window's input and paces it at its frame rate.
    void attach(Session& session, AdCard::Mode ads = AdCard::Mode::Auto);
    void play();   // until the window is closed or the game ends
    SDL_Window* sdl() const { return window_; }

    bool paused() const { return paused_; }
    float volume() const { return volume_; }
    bool fullscreen() const;
    const AdCard& card() const { return card_; }
    // Pixels of the top strip the banner shows in: the room the running scene's squeeze leaves,
    // at the window's size now; 0 while no banner is shown.
    int bannerStrip() const;

private:
    struct Input {
        bool isKey = false;
        TouchPhase phase = TouchPhase::Down;
        engine::Point pixel;
        engine::Key key = engine::Key::Back;
        static Input touch(TouchPhase phase, engine::Point pixel) {
            Input in;
            in.phase = phase;
            in.pixel = pixel;
            return in;
        }
        static Input pressed(engine::Key key) {
            Input in;
            in.isKey = true;
            in.key = key;
            return in;
        }
    };
    void afterFrame();
    void handle(const SDL_Event& event);
    void handleKeyDown(const SDL_Event& event);
    void queue(const Input& input);
    bool feedOne();                    // the next queued input, before the next step; false: none
    void setCard(bool up);
    void setMinimised(bool on);
    void setPaused(bool on);
    void changeVolume(float by);
    void toggleFullscreen();
    void changedAway(bool wasAway);    // to the background or back, when away() changed
    bool away() const { return card_.up() || minimised_; }
    bool held() const { return away() || paused_; }   // no frames run
    void cancelFinger();               // the held finger's touch, if the game has seen it go down
    void dropFinger();                 // the held finger forgotten, the game told nothing
    void surfaceFollows();             // the game's surface to the window's drawing size
    engine::Point surfacePoint(int x, int y) const;   // a window point in surface pixels
    bool lock(void*& pixels, size_t& stride) override;   // the texture, at the surface's size
    void unlock() override;
    void draw();                       // the texture and the stand-ins onto the window
    SDL_Window* window_ = nullptr;
    SDL_Renderer* screen_ = nullptr;
    SDL_Texture* shown_ = nullptr;
    int shownWidth_ = 0, shownHeight_ = 0;
    Session* session_ = nullptr;
    std::unique_ptr<Speakers> speakers_;   // null when silent
    AdCard card_;
    std::deque<Input> inputs_;
    bool fedThisStep_ = false;         // an input reached the game since its last step
    bool fingerDown_ = false;          // the mouse button is held over the game
    bool gameFingerDown_ = false;      // the game has seen the finger go down and not come up
    engine::Point gameFinger_;         // window pixels, where the game last saw the finger
    bool minimised_ = false, paused_ = false;
    bool byHand_ = false;              // fullscreen made by hand: no window manager took the request
    struct { int x = 0, y = 0, w = 0, h = 0; } windowed_;   // where the window was before it
    float volume_ = 1;
    double volumeShownUntil_ = 0;      // wall seconds
};

// Wall seconds, for the ad card's countdown and the volume bar.
double wallSeconds();

}  // namespace desktop
