#include "desktop/window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "desktop/speakers.h"
#include "desktop/web_address.h"
#include "desktop/window_manager.h"
#include "desktop/window_overlays.h"
#include "engine/nodes/scene.h"

namespace desktop {

namespace {

constexpr double VolumeShownSeconds = 1.5;
constexpr double ScreenShare = 0.9;   // of the desktop's height, for the default window

bool isVolumeUp(SDL_Keycode key) { return key == SDLK_PLUS || key == SDLK_EQUALS || key == SDLK_KP_PLUS; }
bool isVolumeDown(SDL_Keycode key) { return key == SDLK_MINUS || key == SDLK_KP_MINUS; }

}  // namespace

double wallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

Window::Window() = default;

Window::~Window() {
    speakers_.reset();   // no pull once the game may go
    if (session_) session_->drawInto(nullptr);
    if (shown_) SDL_DestroyTexture(shown_);
    if (screen_) SDL_DestroyRenderer(screen_);
    if (!window_) return;
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::fitScreen(int& width, int& height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_DisplayMode mode;
    const bool found = SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0;
    if (found) {
        // Width the larger of the two limits allows: 2:3 under 90% of the height, and the
        // desktop's own width.
        int h = static_cast<int>(mode.h * ScreenShare);
        h = std::min(h, mode.w * 3 / 2);
        height = std::max(3, h / 3 * 3);
        width = height * 2 / 3;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return found;
}

bool Window::open(int width, int height, std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = std::string("no display: ") + SDL_GetError();
        return false;
    }
    window_ = SDL_CreateWindow(Title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE);
    if (!window_) {
        why = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

void Window::attach(Session& session, AdCard::Mode ads) {
    session_ = &session;
    card_ = AdCard(ads);
    screen_ = SDL_CreateRenderer(window_, -1, 0);
    if (!screen_) session.trace().error(std::string("window: cannot draw into the window: ") + SDL_GetError());
    surfaceFollows();
    session.drawInto(this);
    session.clock().setReal(true);
    speakers_ = Speakers::open(session.game(), session.trace());
    if (speakers_) speakers_->setMasterVolume(volume_);
    session.onOpenUrl = [](const std::string& url) {
        if (isWebAddress(url)) SDL_OpenURL(url.c_str());
    };
    session.addFrameHook([this] { afterFrame(); });
}

void Window::play() {
    while (session_ && !session_->stopped()) session_->frame();
}

bool Window::fullscreen() const {
    return byHand_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

int Window::bannerStrip() const {
    if (!session_->host().bannerShown()) return 0;
    engine::Node* layer = engine::screenLayer(session_->stage().running());
    if (!layer || layer->scaleY() >= 1) return 0;
    const float height = session_->view().windowPixels().height;
    return static_cast<int>(std::lround(height * (1 - std::max(0.0f, layer->scaleY()))));
}

void Window::afterFrame() {
    // While the app is in the background (an ad card up, the window minimised) or paused, its
    // clock stands still; the run is held here too, so a script played in the window waits
    // instead of tapping at a frozen game.
    // The time held is not the game's: the host clock leaves it out, as a phone's does not run
    // frames while the app is away.
    if (session_->lastSteps() > 0) fedThisStep_ = false;
    HostClock& clock = session_->clock();
    for (bool first = true;; first = false) {
        if (!first) clock.idle();
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event);
        if (session_->host().takeInterstitials() > 0 && card_.show(wallSeconds())) setCard(true);
        if (card_.tick(wallSeconds())) setCard(false);
        if (!held() && !fedThisStep_) fedThisStep_ = feedOne();
        draw();
        clock.hold(held());
        if (!held() || session_->quitRequested()) break;
    }
}

void Window::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: session_->requestQuit(); break;
        case SDL_WINDOWEVENT:
            // The surface follows at once, so the exact fit and the banner strip agree with the
            // window from the next picture on.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) surfaceFollows();
            else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) setMinimised(true);
            else if (event.window.event == SDL_WINDOWEVENT_RESTORED) setMinimised(false);
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) cancelFinger();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            if (card_.up()) {
                if (card_.dismiss()) setCard(false);   // a click anywhere closes a card without a countdown
                break;
            }
            if (paused_) break;   // touches do nothing while paused
            fingerDown_ = true;
            queue(Input::touch(TouchPhase::Down, surfacePoint(event.button.x, event.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (!fingerDown_) break;
            queue(Input::touch(TouchPhase::Move, surfacePoint(event.motion.x, event.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !fingerDown_) break;
            fingerDown_ = false;
            queue(Input::touch(TouchPhase::Up, surfacePoint(event.button.x, event.button.y)));
            break;
        case SDL_KEYDOWN: handleKeyDown(event); break;
        case SDL_KEYUP: {
            SDL_Keycode key = event.key.keysym.sym;
            bool back = key == SDLK_ESCAPE || key == SDLK_AC_BACK;
            if (!back && key != SDLK_BACKSPACE) break;
            if (card_.up()) {
                if (card_.dismiss()) setCard(false);   // Back closes an ad, as on a device
            } else if (!paused_) {
                queue(Input::pressed(back ? engine::Key::Back : engine::Key::Backspace));
            }
            break;
        }
        default: break;
    }
}

void Window::handleKeyDown(const SDL_Event& event) {
    const SDL_Keycode key = event.key.keysym.sym;
    const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
    if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
        if (!event.key.repeat) toggleFullscreen();
    } else if (key == SDLK_p || key == SDLK_SPACE) {
        if (!event.key.repeat && !away()) setPaused(!paused_);
    } else if (isVolumeUp(key)) {
        changeVolume(VolumeStep);
    } else if (isVolumeDown(key)) {
        changeVolume(-VolumeStep);
    }
}

void Window::queue(const Input& input) {
    // Moves that come before the game's next frame are one move, where the mouse is now.
    if (!input.isKey && input.phase == TouchPhase::Move && !inputs_.empty() && !inputs_.back().isKey &&
        inputs_.back().phase == TouchPhase::Move) {
        inputs_.back() = input;
        return;
    }
    inputs_.push_back(input);
}

bool Window::feedOne() {
    if (inputs_.empty()) return false;
    const Input input = inputs_.front();
    inputs_.pop_front();
    if (input.isKey) {
        session_->feedKey(input.key);
        return true;
    }
    if (input.phase != TouchPhase::Down && !gameFingerDown_) return false;   // its touch was cancelled
    gameFingerDown_ = input.phase == TouchPhase::Down || input.phase == TouchPhase::Move;
    gameFinger_ = input.pixel;
    session_->feedTouch(input.phase, input.pixel);
    return true;
}

// The card has just gone up or down: the app was away before only if minimised, or if the card
// was up.
void Window::setCard(bool up) { changedAway(up ? minimised_ : true); }

void Window::setMinimised(bool on) {
    if (on == minimised_) return;
    const bool wasAway = away();
    minimised_ = on;
    changedAway(wasAway);
}

void Window::setPaused(bool on) {
    if (on == paused_) return;
    paused_ = on;
    if (on) cancelFinger();
    if (speakers_) speakers_->setPaused(on);
}

void Window::changeVolume(float by) {
    volume_ = std::clamp(std::round((volume_ + by) * 10) / 10, 0.0f, 1.0f);
    if (speakers_) speakers_->setMasterVolume(volume_);
    volumeShownUntil_ = wallSeconds() + VolumeShownSeconds;
}

void Window::toggleFullscreen() {
    // Desktop fullscreen keeps the desktop's mode: the window becomes the screen's size, and the
    // size-changed event gives the game its new surface (still the exact fit). With no window
    // manager to answer that request the window is made the screen's size by hand: borderless,
    // over the whole display, and back to where it was.
    if (byHand_) {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        byHand_ = false;
    } else if (fullscreen()) {
        SDL_SetWindowFullscreen(window_, 0);
    } else if (managerTakesFullscreen(window_)) {
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_Rect screen;
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) != 0) return;
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, screen.x, screen.y);
        SDL_SetWindowSize(window_, screen.w, screen.h);
        byHand_ = true;
    }
}

void Window::changedAway(bool wasAway) {
    if (wasAway == away()) return;
    if (wasAway) {
        if (speakers_ && !paused_) speakers_->setPaused(false);
        session_->foreground();
        return;
    }
    // A finger held down as the app leaves is cancelled (the session tells the game, with the
    // going away itself, so a recording replays it so); its release would otherwise reach a game
    // in the background.
    dropFinger();
    if (speakers_) speakers_->setPaused(true);
    session_->background();
}

void Window::dropFinger() {
    fingerDown_ = false;
    // Touches not yet fed belong to the finger being cancelled; keys still reach the game.
    std::erase_if(inputs_, [](const Input& input) { return !input.isKey; });
    gameFingerDown_ = false;
}

void Window::cancelFinger() {
    const bool seen = gameFingerDown_;
    dropFinger();
    if (seen) session_->feedTouch(TouchPhase::Cancel, gameFinger_);
}

void Window::surfaceFollows() {
    int width = 0, height = 0;
    if (!screen_ || SDL_GetRendererOutputSize(screen_, &width, &height) != 0) SDL_GetWindowSize(window_, &width, &height);
    session_->surfaceChanged(width, height);
}

engine::Point Window::surfacePoint(int x, int y) const {
    // Window points are surface pixels, but on a high-density screen, where the drawing has more
    // pixels than the window has points.
    int pointsWide = 0, pointsHigh = 0;
    SDL_GetWindowSize(window_, &pointsWide, &pointsHigh);
    const engine::Extent surface = session_->view().windowPixels();
    const float sx = pointsWide > 0 ? surface.width / float(pointsWide) : 1;
    const float sy = pointsHigh > 0 ? surface.height / float(pointsHigh) : 1;
    return engine::Point(float(x) * sx, float(y) * sy);
}

bool Window::lock(void*& pixels, size_t& stride) {
    const engine::Extent surface = session_->view().windowPixels();
    const int width = static_cast<int>(surface.width), height = static_cast<int>(surface.height);
    if (!screen_) return false;
    if (!shown_ || shownWidth_ != width || shownHeight_ != height) {
        if (shown_) SDL_DestroyTexture(shown_);
        shown_ = SDL_CreateTexture(screen_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
        shownWidth_ = shown_ ? width : 0;
        shownHeight_ = shown_ ? height : 0;
        if (!shown_) return false;
    }
    int pitch = 0;
    if (SDL_LockTexture(shown_, nullptr, &pixels, &pitch) != 0) return false;
    stride = size_t(pitch);
    return true;
}

void Window::unlock() { SDL_UnlockTexture(shown_); }

void Window::draw() {
    if (!screen_) return;
    // While no frames run (paused, behind a card) the picture is drawn again only for a new size.
    const engine::Extent surface = session_->view().windowPixels();
    if (!shown_ || shownWidth_ != int(surface.width) || shownHeight_ != int(surface.height)) session_->redraw();
    if (!shown_) return;
    SDL_Renderer* r = screen_;
    SDL_RenderCopy(r, shown_, nullptr, nullptr);
    const int width = shownWidth_, height = shownHeight_;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    const int strip = bannerStrip();
    if (strip > 0) drawBannerStrip(r, width, strip);
    if (paused_) drawPauseSign(r, width, height);
    if (card_.up()) drawAdCard(r, width, height, card_.secondsLeft(wallSeconds()));
    if (wallSeconds() < volumeShownUntil_) drawVolumeBar(r, volumeBarArea(width, height, strip), volume_);
    SDL_RenderPresent(r);
}

}  // namespace desktop
