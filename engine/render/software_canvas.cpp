#include "engine/render/software_canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/render/affine_fill.h"
#include "engine/render/rect_copy.h"
#include "engine/textures/textures.h"

namespace engine {

SoftwareCanvas::SoftwareCanvas(const ImageView& target) : target_(target) {
    Extent design = hasContext() ? get().view.design() : Extent{640, 960};
    toPixels_.a = target.width / design.width;
    toPixels_.d = -target.height / design.height;
    toPixels_.ty = static_cast<float>(target.height);
}

void SoftwareCanvas::picture(Texture* texture, const Box& src, const Box& dst, const Affine& world, float opacity,
                             uint8_t r, uint8_t g, uint8_t b) {
    if (!texture || opacity <= 0 || src.width <= 0 || src.height <= 0 || dst.width == 0 || dst.height == 0) return;
    const ImageView picture = texture->pixels();
    if (picture.empty()) return;
    Affine toScreen = world.then(toPixels_);
    uint8_t alpha = static_cast<uint8_t>(std::clamp(opacity, 0.0f, 1.0f) * 255.0f + 0.5f);
    bool plain = alpha == 255 && r == 255 && g == 255 && b == 255;
    if (plain && upright(picture, src, dst, toScreen)) return;
    // Texel space (rows downwards) onto the node's box, then onto pixels.
    Affine texels{dst.width / src.width, 0, 0, -dst.height / src.height, dst.x, dst.top()};
    fillPicture(target_, picture, src, texels.then(toScreen), alpha, r, g, b);
}

bool SoftwareCanvas::upright(const ImageView& picture, const Box& src, const Box& dst, const Affine& toScreen) {
    if (toScreen.b != 0 || toScreen.c != 0) return false;
    Point low = toScreen.apply({dst.x, dst.y}), high = toScreen.apply({dst.right(), dst.top()});
    if (!(high.x > low.x && high.y < low.y)) return false;   // mirrored, or not a number
    if (!std::isfinite(low.x) || !std::isfinite(low.y) || !std::isfinite(high.x) || !std::isfinite(high.y)) return true;
    // The pixels whose centres the picture covers, a centre on the left or top edge left out. In
    // 64 bits: a huge scale or a far position gives a box far off the frame, never an overflow.
    auto pixel = [](float v) { return static_cast<int64_t>(std::clamp(double(std::floor(v + 0.5f)), -1e15, 1e15)); };
    PixelBox to{pixel(low.x), pixel(high.y), 0, 0};
    to.width = pixel(high.x) - to.x;
    to.height = pixel(low.y) - to.y;
    PixelBox from{static_cast<int64_t>(src.x), static_cast<int64_t>(src.y), static_cast<int64_t>(src.width),
                  static_cast<int64_t>(src.height)};
    copyPicture(target_, picture, from, to);
    return true;
}

}  // namespace engine
