#include "desktop/window.h"

#include <SDL.h>

#include "desktop/session.h"
#include "desktop/mixer_output.h"
#include "desktop/web_address.h"
#include "engine/nodes/scene.h"
#include "engine/render/renderer.h"

namespace desktop {

namespace {

struct Colour {
    Uint8 r, g, b, a;
};

// The stand-ins: a banner strip and an ad card with a close cross, drawn over the game.
const Colour BannerFill{238, 196, 64, 255};
const Colour BannerEdge{150, 110, 20, 255};
const Colour Shade{0, 0, 0, 170};
const Colour CardFill{250, 250, 245, 255};
const Colour CardEdge{60, 120, 200, 255};
const Colour Cross{200, 40, 40, 255};
constexpr float CardWidth = 0.7f, CardHeight = 0.5f;   // of the window

void fill(SDL_Renderer* r, const SDL_Rect& box, Colour c) {
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(r, &box);
}

void outline(SDL_Renderer* r, SDL_Rect box, Colour c, int thickness) {
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    for (int i = 0; i < thickness; ++i) {
        SDL_RenderDrawRect(r, &box);
        box = {box.x + 1, box.y + 1, box.w - 2, box.h - 2};
    }
}

void cross(SDL_Renderer* r, const SDL_Rect& box, Colour c) {
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    for (int d = -2; d <= 2; ++d) {
        SDL_RenderDrawLine(r, box.x + d, box.y, box.x + box.w + d, box.y + box.h);
        SDL_RenderDrawLine(r, box.x + box.w + d, box.y, box.x + d, box.y + box.h);
    }
}

// "AD" in 5 x 5 blocks, so the card reads as an ad without a font.
const char* const AdGlyphs[5] = {
    " ###  #### ",
    "#   # #   #",
    "##### #   #",
    "#   # #   #",
    "#   # #### ",
};

void label(SDL_Renderer* r, const SDL_Rect& card, Colour c) {
    const int columns = 11, block = card.w / (columns + 4);
    const int left = card.x + (card.w - columns * block) / 2, top = card.y + (card.h - 5 * block) / 2;
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < columns; ++column)
            if (AdGlyphs[row][column] == '#') {
                SDL_Rect cell{left + column * block, top + row * block, block, block};
                SDL_RenderFillRect(r, &cell);
            }
}

}  // namespace

Window::Window() : pacer_(1.0 / 30) {}

Window::~Window() {
    if (session_) session_->context().setRenderer(nullptr);
    renderer_.reset();
    if (shown_) SDL_DestroyTexture(shown_);
    if (screen_) SDL_DestroyRenderer(screen_);
    if (!window_) return;
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::open(int width, int height, std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = std::string("no display: ") + SDL_GetError();
        return false;
    }
    window_ = SDL_CreateWindow("bobbinfair", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE);
    if (!window_) {
        why = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

void Window::attach(Session& session, int bannerHeight) {
    session_ = &session;
    bannerHeight_ = bannerHeight;
    engine::Context& context = session.context();
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    session.surfaceChanged(width, height);
    screen_ = SDL_CreateRenderer(window_, -1, 0);
    if (!screen_) context.trace.error(std::string("window: cannot draw into the window: ") + SDL_GetError());
    renderer_ = std::make_unique<engine::Renderer>();
    context.setRenderer(renderer_.get());
    context.audio.setOutput(MixerOutput::open(context.trace));
    session.onOpenUrl = [](const std::string& url) {
        if (isWebAddress(url)) SDL_OpenURL(url.c_str());
    };
    session.addFrameHook([this] { afterFrame(); });
}

void Window::play() {
    while (session_ && !session_->stopped()) session_->frame();
}

void Window::afterFrame() {
    if (!titled_ && session_->context().hasView()) {
        SDL_SetWindowTitle(window_, session_->context().view.windowName().c_str());
        titled_ = true;
    }
    // While the app is in the background (an ad card up, the window minimised) its clock stands
    // still; the run is held here too, so a script played in the window waits for the card to be
    // closed instead of tapping at a frozen game.
    do {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event);
        if (session_->host().takeInterstitials() > 0) setCard(true);
        draw();
        pacer_.wait();
    } while (away() && !session_->quitRequested());
}

void Window::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: session_->requestQuit(); break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                session_->surfaceChanged(event.window.data1, event.window.data2);
            else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) setMinimised(true);
            else if (event.window.event == SDL_WINDOWEVENT_RESTORED) setMinimised(false);
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) cancelFinger();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            if (cardUp_) {
                setCard(false);   // a click anywhere closes the card
                break;
            }
            fingerDown_ = true;
            finger_ = engine::Point(float(event.button.x), float(event.button.y));
            session_->feedTouch(TouchPhase::Down, finger_);
            break;
        case SDL_MOUSEMOTION:
            if (!fingerDown_) break;
            finger_ = engine::Point(float(event.motion.x), float(event.motion.y));
            session_->feedTouch(TouchPhase::Move, finger_);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !fingerDown_) break;
            fingerDown_ = false;
            session_->feedTouch(TouchPhase::Up, engine::Point(float(event.button.x), float(event.button.y)));
            break;
        case SDL_KEYUP: {
            SDL_Keycode key = event.key.keysym.sym;
            bool back = key == SDLK_ESCAPE || key == SDLK_AC_BACK;
            if (!back && key != SDLK_BACKSPACE) break;
            if (cardUp_) setCard(false);   // Back closes an ad, as on a device
            else session_->feedKey(back ? engine::Key::Back : engine::Key::Backspace);
            break;
        }
        default: break;
    }
}

// The app is in the background while a card is up or the window is minimised.
void Window::setCard(bool up) {
    if (up == cardUp_) return;
    const bool wasAway = away();
    cardUp_ = up;
    changedAway(wasAway);
}

void Window::setMinimised(bool on) {
    if (on == minimised_) return;
    const bool wasAway = away();
    minimised_ = on;
    changedAway(wasAway);
}

void Window::changedAway(bool wasAway) {
    if (wasAway == away()) return;
    if (wasAway) {
        session_->foreground();
        return;
    }
    // A finger held down as the app leaves is cancelled, as a device does when another window
    // takes the screen; its release would otherwise reach a game in the background.
    cancelFinger();
    session_->background();
}

void Window::cancelFinger() {
    if (!fingerDown_) return;
    fingerDown_ = false;
    session_->feedTouch(TouchPhase::Cancel, finger_);
}

bool Window::showFrame() {
    int width = 0, height = 0;
    if (!screen_ || SDL_GetRendererOutputSize(screen_, &width, &height) != 0) return false;
    renderer_->resize(width, height);
    engine::Stage& stage = session_->context().stage;
    renderer_->drawFrame(stage.running(), stage.leaving(), stage.fadeProgress());
    const engine::ImageView frame = renderer_->frame();
    if (!frame) return false;
    if (!shown_ || shownWidth_ != frame.width || shownHeight_ != frame.height) {
        if (shown_) SDL_DestroyTexture(shown_);
        shown_ = SDL_CreateTexture(screen_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, frame.width, frame.height);
        shownWidth_ = frame.width;
        shownHeight_ = frame.height;
        if (!shown_) return false;
    }
    SDL_UpdateTexture(shown_, nullptr, frame.rgba, int(frame.stride));
    SDL_RenderCopy(screen_, shown_, nullptr, nullptr);
    return true;
}

void Window::draw() {
    if (!showFrame()) return;
    SDL_Renderer* r = screen_;
    const int width = renderer_->width(), height = renderer_->height();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    if (session_->host().bannerShown() && bannerHeight_ > 0) {
        SDL_Rect strip{0, 0, width, bannerHeight_};
        fill(r, strip, BannerFill);
        outline(r, strip, BannerEdge, 2);
    }
    if (cardUp_) {
        fill(r, SDL_Rect{0, 0, width, height}, Shade);
        SDL_Rect card{int(width * (1 - CardWidth) / 2), int(height * (1 - CardHeight) / 2), int(width * CardWidth),
                      int(height * CardHeight)};
        fill(r, card, CardFill);
        outline(r, card, CardEdge, 4);
        label(r, card, CardEdge);
        int size = card.w / 10;
        cross(r, SDL_Rect{card.x + card.w - size * 3 / 2, card.y + size / 2, size, size}, Cross);
    }
    SDL_RenderPresent(r);
}

}  // namespace desktop
