/*
 * Draws pictures straight into the caller's pixel memory, so later calls blend over earlier ones
 * and the memory must outlive the canvas. `picture` joins the node's transform to the
 * design-to-pixel one and picks one of two paths. An upright picture without fade or tint goes
 * through `upright` and `copy` to `referenceBlend`; anything turned, mirrored, faded or tinted
 * goes through `fill` to `referenceFaded`. The two paths sample and round differently, so the
 * choice of path is itself part of the expected bytes.
 */
#pragma once
// The canvas as it was first written, one pixel at a time and nothing skipped: the reference the
// fast canvas must match byte for byte. Kept deliberately plain; it draws each call at once, over
// a frame `clear` filled first.
#include <algorithm>
#include <cmath>

#include "engine/core/geometry.h"
#include "engine/render/renderer.h"
#include "engine/textures/image.h"
#include "engine/textures/textures.h"

namespace testing_support {

// Equals x / 255 rounded down for x up to 65534, which covers the products and weighted sums here,
// 255 * 255 = 65025 at most. For example 254 gives 0 and 255 gives 1.
inline unsigned div255(unsigned x) { return (x + 1 + (x >> 8)) >> 8; }

// An upright copy's texel over a pixel: the exact division for a stretched picture, else the shift.
inline void referenceBlend(uint8_t* out, const uint8_t* texel, bool exact) {
    const unsigned a = texel[3];
    if (a == 0) return;
    if (a == 255) {
        std::copy(texel, texel + 4, out);
        return;
    }
    // Each term is cut down on its own before adding, and that loss must be kept. White over white
    // at alpha 128 gives 128 + 127 = 255 with the division, but 127 + 126 = 253 with the shift.
    for (int c = 0; c < 3; ++c)
        out[c] = uint8_t(exact ? texel[c] * a / 255 + (255 - a) * out[c] / 255
                               : ((texel[c] * a) >> 8) + ((out[c] * (255 - a)) >> 8));
    // With the shift, alpha loses in the same way, so an opaque pixel can end slightly below 255.
    out[3] = uint8_t(exact ? a + (255 - a) * out[3] / 255 : ((255 * a) >> 8) + ((out[3] * (255 - a)) >> 8));
}

// The affine fill's texel, faded by `alpha` and tinted, over a pixel.
inline void referenceFaded(uint8_t* out, const uint8_t* texel, uint8_t alpha, uint8_t r, uint8_t g, uint8_t b) {
    // Skipping the division at full alpha is only a shortcut, since `div255(t * 255)` is t.
    const unsigned a = alpha == 255 ? texel[3] : div255(texel[3] * alpha);
    if (a == 0) return;
    unsigned tr = texel[0], tg = texel[1], tb = texel[2];
    if (r != 255 || g != 255 || b != 255) tr = div255(tr * r), tg = div255(tg * g), tb = div255(tb * b);
    if (a == 255) {
        out[0] = uint8_t(tr), out[1] = uint8_t(tg), out[2] = uint8_t(tb), out[3] = 255;
        return;
    }
    // Here both terms are summed before one division, so white over white stays 255, unlike in the
    // shifted blend above.
    const unsigned keep = 255 - a;
    out[0] = uint8_t(div255(tr * a + out[0] * keep));
    out[1] = uint8_t(div255(tg * a + out[1] * keep));
    out[2] = uint8_t(div255(tb * a + out[2] * keep));
    out[3] = uint8_t(a + div255(out[3] * keep));
}

class ReferenceCanvas : public engine::Canvas {
public:
    // Design points have their origin at the bottom and pixel rows start at the top, hence the
    // negative `d` and the shift by the height. With a design height of 320 on 640 rows, y = 0
    // maps to 640 and y = 320 to 0. The design size must not be zero.
    ReferenceCanvas(const engine::ImageView& target, engine::Extent design) : target_(target) {
        toPixels_.a = target.width / design.width;
        toPixels_.d = -target.height / design.height;
        toPixels_.ty = static_cast<float>(target.height);
    }

    static void clear(const engine::ImageView& target) {
        for (int y = 0; y < target.height; ++y)
            for (int x = 0; x < target.width; ++x) {
                uint8_t* p = target.at(x, y);
                p[0] = p[1] = p[2] = 0, p[3] = 255;
            }
    }

    void picture(engine::Texture* texture, const engine::Box& src, const engine::Box& dst, const engine::Affine& world,
                 float opacity, uint8_t r, uint8_t g, uint8_t b) override {
        using namespace engine;
        // Source sizes are divisors further down. A negative destination size is let through and
        // is drawn mirrored by `fill`.
        if (!texture || opacity <= 0 || src.width <= 0 || src.height <= 0 || dst.width == 0 || dst.height == 0) return;
        const ImageView picture = texture->pixels();
        if (picture.empty()) return;
        Affine toScreen = world.then(toPixels_);
        // Rounds to the nearest step, so 0.5 becomes 128; an opacity that rounds to 0 makes `fill`
        // return at once.
        uint8_t alpha = static_cast<uint8_t>(std::clamp(opacity, 0.0f, 1.0f) * 255.0f + 0.5f);
        bool plain = alpha == 255 && r == 255 && g == 255 && b == 255;
        // True means the picture is dealt with, even if nothing was visible; false hands it on to
        // `fill`.
        if (plain && upright(picture, src, dst, toScreen)) return;
        // Maps offsets from the source corner, counted downwards, to destination points, counted
        // upwards: (0, 0) goes to the top left and the full source size to the bottom right.
        Affine texels{dst.width / src.width, 0, 0, -dst.height / src.height, dst.x, dst.top()};
        fill(picture, src, texels.then(toScreen), alpha, r, g, b);
    }

private:
    // 64 bits, because edges are clamped to 1e15, far beyond an int.
    struct Box64 {
        int64_t x = 0, y = 0, width = 0, height = 0;
    };

    bool upright(const engine::ImageView& picture, const engine::Box& src, const engine::Box& dst,
                 const engine::Affine& toScreen) {
        if (toScreen.b != 0 || toScreen.c != 0) return false;
        engine::Point low = toScreen.apply({dst.x, dst.y}), high = toScreen.apply({dst.right(), dst.top()});
        // On screen the top has the smaller y. Mirrored boxes and NaN fail this test and go to
        // `fill`, which rejects corners that are not finite.
        if (!(high.x > low.x && high.y < low.y)) return false;
        if (!std::isfinite(low.x) || !std::isfinite(low.y) || !std::isfinite(high.x) || !std::isfinite(high.y)) return true;
        // Each edge is rounded by itself and the size taken from the rounded edges, so pictures
        // sharing an edge neither overlap nor leave a gap: 10.4 to 20.6 becomes 10 to 21, 11
        // pixels wide. The clamp keeps the cast to an integer defined.
        auto pixel = [](float v) { return static_cast<int64_t>(std::clamp(double(std::floor(v + 0.5f)), -1e15, 1e15)); };
        Box64 to{pixel(low.x), pixel(high.y), 0, 0};
        to.width = pixel(high.x) - to.x;
        to.height = pixel(low.y) - to.y;
        copy(picture, {int64_t(src.x), int64_t(src.y), int64_t(src.width), int64_t(src.height)}, to);
        return true;
    }

    void copy(const engine::ImageView& picture, Box64 from, const Box64& to) {
        // Sizes come before the corner is moved, because they need the unclipped x and y. `to` is
        // not reduced, so a clipped source is spread over the whole destination.
        from.width = std::min(from.x + from.width, int64_t(picture.width)) - std::max<int64_t>(from.x, 0);
        from.height = std::min(from.y + from.height, int64_t(picture.height)) - std::max<int64_t>(from.y, 0);
        from.x = std::max<int64_t>(from.x, 0);
        from.y = std::max<int64_t>(from.y, 0);
        if (from.width <= 0 || from.height <= 0 || to.width <= 0 || to.height <= 0) return;
        const int64_t x0 = std::max<int64_t>(to.x, 0), x1 = std::min(to.x + to.width, int64_t(target_.width));
        const int64_t y0 = std::max<int64_t>(to.y, 0), y1 = std::min(to.y + to.height, int64_t(target_.height));
        if (x0 >= x1 || y0 >= y1) return;
        // A stretched picture that the frame's edge cuts is blended with the shift, not the
        // division.
        const bool inside = x0 == to.x && y0 == to.y && x1 == to.x + to.width && y1 == to.y + to.height;
        const bool stretched = from.width != to.width || from.height != to.height;
        const bool exact = stretched && inside;
        // Steps in 16.16 fixed point, sampled at pixel centres: 2 texels over 4 pixels give a step
        // of 32768 and texels 0, 0, 1, 1. Positions count from `to`, not from the visible part, so
        // clipping does not shift the samples.
        const uint64_t stepX = (uint64_t(from.width) << 16) / uint64_t(to.width);
        const uint64_t stepY = (uint64_t(from.height) << 16) / uint64_t(to.height);
        auto texelAt = [](uint64_t step, int64_t i) { return int64_t((step / 2 + step * uint64_t(i)) >> 16); };
        for (int64_t y = y0; y < y1; ++y) {
            const int64_t ty = from.y + (stretched ? texelAt(stepY, y - to.y) : y - to.y);
            for (int64_t x = x0; x < x1; ++x) {
                const int64_t tx = from.x + (stretched ? texelAt(stepX, x - to.x) : x - to.x);
                referenceBlend(target_.at(int(x), int(y)), picture.at(int(tx), int(ty)), exact);
            }
        }
    }

    // Narrows `first` to `last` to the steps i where f0 + df * i is at least `lo` and below `hi`.
    // With f0 = -1, df = 0.5 and the range 0 to 4 that is 2 to 9, as step 10 would reach 4. An
    // empty result has `last` below `first`.
    static void limit(double f0, double df, double lo, double hi, long& first, long& last) {
        if (df == 0) {
            if (f0 < lo || f0 >= hi) last = first - 1;
            return;
        }
        double a = std::clamp((lo - f0) / df, -1e15, 1e15), b = std::clamp((hi - f0) / df, -1e15, 1e15);
        if (df > 0) {
            first = std::max(first, static_cast<long>(std::ceil(a)));
            last = std::min(last, static_cast<long>(std::ceil(b)) - 1);
        } else {
            // With a falling value the ends swap roles: `hi` bounds the first step and stays
            // excluded, `lo` bounds the last and is included.
            first = std::max(first, static_cast<long>(std::floor(b)) + 1);
            last = std::min(last, static_cast<long>(std::floor(a)));
        }
    }

    void fill(const engine::ImageView& picture, const engine::Box& src, const engine::Affine& toPixels, uint8_t alpha,
              uint8_t r, uint8_t g, uint8_t b) {
        using namespace engine;
        const ImageView& target = target_;
        if (target.empty() || picture.empty() || alpha == 0) return;
        // Written as a negation so that NaN is refused too. Unlike `copy`, a source corner outside
        // the picture draws nothing.
        if (!(src.x >= 0 && src.y >= 0 && src.x < picture.width && src.y < picture.height)) return;
        const int sx = static_cast<int>(src.x), sy = static_cast<int>(src.y);
        const int sw = static_cast<int>(std::min(double(src.width), double(picture.width - sx)));
        const int sh = static_cast<int>(std::min(double(src.height), double(picture.height - sy)));
        if (sw <= 0 || sh <= 0) return;
        Point corners[4] = {toPixels.apply({0, 0}), toPixels.apply({float(sw), 0}), toPixels.apply({0, float(sh)}),
                            toPixels.apply({float(sw), float(sh)})};
        float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
        for (const Point& p : corners) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        // Clamping to one step outside the target keeps the cast defined and still leaves the
        // range empty for a picture wholly off screen.
        auto inRange = [](double v, double last) { return static_cast<long>(std::clamp(v, -1.0, last + 1)); };
        const long x0 = std::max(0L, inRange(std::floor(minX), target.width));
        const long x1 = std::min(long(target.width) - 1, inRange(std::ceil(maxX), target.width));
        const long y0 = std::max(0L, inRange(std::floor(minY), target.height));
        const long y1 = std::min(long(target.height) - 1, inRange(std::ceil(maxY), target.height));
        const Affine back = toPixels.inverse();
        if (back.a * back.d - back.b * back.c == 0) return;
        const uint8_t* texels = picture.at(sx, sy);
        const long du = std::lround(back.a * 65536), dv = std::lround(back.b * 65536);
        for (long y = y0; y <= y1; ++y) {
            // Samples at the pixel's centre, taken back into texel space.
            const double cx = x0 + 0.5, cy = y + 0.5;
            const double u0 = back.a * cx + back.c * cy + back.tx, v0 = back.b * cx + back.d * cy + back.ty;
            long first = 0, last = x1 - x0;
            // Each call keeps one run of pixels, so together they leave the single span of this
            // row that lies inside the source in both directions.
            limit(u0, back.a, 0, sw, first, last);
            limit(v0, back.b, 0, sh, first, last);
            if (first > last) continue;
            // The start is worked out afresh in doubles for each row, so rounding in the
            // fixed-point steps cannot build up from row to row.
            long u = std::lround((u0 + back.a * first) * 65536), v = std::lround((v0 + back.b * first) * 65536);
            uint8_t* out = target.at(int(x0 + first), int(y));
            for (long i = first; i <= last; ++i, out += 4, u += du, v += dv) {
                // The rounded steps can drift slightly past the limits found in doubles, so the
                // texel is held inside the source.
                const int tu = std::clamp(static_cast<int>(u >> 16), 0, sw - 1);
                const int tv = std::clamp(static_cast<int>(v >> 16), 0, sh - 1);
                const uint8_t* texel = texels + size_t(tv) * picture.stride + size_t(tu) * 4;
                referenceFaded(out, texel, alpha, r, g, b);
            }
        }
    }

    engine::ImageView target_;
    engine::Affine toPixels_;
};

}  // namespace testing_support
