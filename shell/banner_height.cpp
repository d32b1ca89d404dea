#include "shell/banner_height.h"

#include <algorithm>
#include <atomic>

#include "engine/engine.h"

namespace bannerRoom {

namespace {
std::atomic<int> published{0};
}  // namespace

int publishScreenPixels() {
    // The view's vertical factor applied to the design height: the window's height in pixels.
    const engine::View& view = engine::get().view;
    const int pixels = static_cast<int>(view.scaleY() * view.design().height);
    published.store(pixels, std::memory_order_relaxed);
    return pixels;
}

int publishedScreenPixels() { return published.load(std::memory_order_relaxed); }

int onScreen(int reported, int screenPixels) {
    if (reported < 0) return 0;
    if (screenPixels <= 0) return reported;
    return std::min(reported, screenPixels - 1);
}

}  // namespace bannerRoom
