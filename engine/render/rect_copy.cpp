#include "engine/render/rect_copy.h"

#include <algorithm>

namespace engine {

namespace {

// Blending a texel of alpha `a` (neither 0 nor 255) over a target pixel. Two roundings, kept as
// the game's pictures were always drawn: a stretched picture divides exactly, one copied at its
// own size (and anything that spills over the frame's edge) uses the cheaper shift by 8.
struct Exact {
    static unsigned colour(unsigned s, unsigned d, unsigned a) { return s * a / 255 + (255 - a) * d / 255; }
    static unsigned alpha(unsigned d, unsigned a) { return a + (255 - a) * d / 255; }
};
struct Shifted {
    static unsigned colour(unsigned s, unsigned d, unsigned a) { return ((s * a) >> 8) + ((d * (255 - a)) >> 8); }
    static unsigned alpha(unsigned d, unsigned a) { return ((255 * a) >> 8) + ((d * (255 - a)) >> 8); }
};

template <class Blend>
inline void blend(uint8_t* out, const uint8_t* texel) {
    const unsigned a = texel[3];
    if (a == 0) return;
    if (a == 255) {
        std::copy(texel, texel + 4, out);
        return;
    }
    for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(Blend::colour(texel[c], out[c], a));
    out[3] = static_cast<uint8_t>(Blend::alpha(out[3], a));
}

// Nearest texel along one axis: the texel under the centre of each step of 1/16-bit fixed point,
// `step` texels a pixel, for pixel `i` of the unclipped span.
inline int64_t texelAt(uint64_t step, int64_t i) { return int64_t((step / 2 + step * uint64_t(i)) >> 16); }

template <class Blend>
void copyRows(const ImageView& target, const ImageView& picture, const PixelBox& from, const PixelBox& to,
              int64_t x0, int64_t x1, int64_t y0, int64_t y1) {
    const bool stretched = from.width != to.width || from.height != to.height;
    const uint64_t stepX = (uint64_t(from.width) << 16) / uint64_t(to.width);
    const uint64_t stepY = (uint64_t(from.height) << 16) / uint64_t(to.height);
    for (int64_t y = y0; y < y1; ++y) {
        const int64_t ty = from.y + (stretched ? texelAt(stepY, y - to.y) : y - to.y);
        const uint8_t* texels = picture.row(int(ty));
        uint8_t* out = target.at(int(x0), int(y));
        for (int64_t x = x0; x < x1; ++x, out += 4) {
            const int64_t tx = from.x + (stretched ? texelAt(stepX, x - to.x) : x - to.x);
            blend<Blend>(out, texels + tx * 4);
        }
    }
}

}  // namespace

void copyPicture(const ImageView& target, const ImageView& picture, const PixelBox& wanted, const PixelBox& to) {
    // The source inside the picture.
    PixelBox from = wanted;
    from.width = std::min(from.x + from.width, int64_t(picture.width)) - std::max<int64_t>(from.x, 0);
    from.height = std::min(from.y + from.height, int64_t(picture.height)) - std::max<int64_t>(from.y, 0);
    from.x = std::max<int64_t>(from.x, 0);
    from.y = std::max<int64_t>(from.y, 0);
    if (from.width <= 0 || from.height <= 0 || to.width <= 0 || to.height <= 0) return;
    // The destination inside the target.
    const int64_t x0 = std::max<int64_t>(to.x, 0), x1 = std::min(to.x + to.width, int64_t(target.width));
    const int64_t y0 = std::max<int64_t>(to.y, 0), y1 = std::min(to.y + to.height, int64_t(target.height));
    if (x0 >= x1 || y0 >= y1) return;
    const bool inside = x0 == to.x && y0 == to.y && x1 == to.x + to.width && y1 == to.y + to.height;
    const bool stretched = from.width != to.width || from.height != to.height;
    if (stretched && inside)
        copyRows<Exact>(target, picture, from, to, x0, x1, y0, y1);
    else
        copyRows<Shifted>(target, picture, from, to, x0, x1, y0, y1);
}

}  // namespace engine
