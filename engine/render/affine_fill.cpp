#include "engine/render/affine_fill.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// x / 255, exact for every product of two bytes.
inline unsigned div255(unsigned x) { return (x + 1 + (x >> 8)) >> 8; }

// Narrows [first, last] to the pixel indices i with lo <= f0 + df * i < hi.
void limit(double f0, double df, double lo, double hi, long& first, long& last) {
    if (df == 0) {
        if (f0 < lo || f0 >= hi) last = first - 1;
        return;
    }
    double a = (lo - f0) / df, b = (hi - f0) / df;
    if (df > 0) {
        first = std::max(first, static_cast<long>(std::ceil(a)));
        last = std::min(last, static_cast<long>(std::ceil(b)) - 1);
    } else {
        first = std::max(first, static_cast<long>(std::floor(b)) + 1);
        last = std::min(last, static_cast<long>(std::floor(a)));
    }
}

}  // namespace

bool fillPicture(SDL_Surface* target, SDL_Surface* picture, const Box& src, const Affine& toPixels, uint8_t alpha,
                 uint8_t r, uint8_t g, uint8_t b) {
    if (!target || !picture || target->format->format != SDL_PIXELFORMAT_RGBA32 ||
        picture->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(target) || SDL_MUSTLOCK(picture))
        return false;
    const int sx = static_cast<int>(src.x), sy = static_cast<int>(src.y);
    const int sw = std::min(static_cast<int>(src.width), picture->w - sx);
    const int sh = std::min(static_cast<int>(src.height), picture->h - sy);
    if (sw <= 0 || sh <= 0 || sx < 0 || sy < 0 || alpha == 0) return true;

    Point corners[4] = {toPixels.apply({0, 0}), toPixels.apply({float(sw), 0}), toPixels.apply({0, float(sh)}),
                        toPixels.apply({float(sw), float(sh)})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    const long x0 = std::max(0L, static_cast<long>(std::floor(minX)));
    const long x1 = std::min(static_cast<long>(target->w) - 1, static_cast<long>(std::ceil(maxX)));
    const long y0 = std::max(0L, static_cast<long>(std::floor(minY)));
    const long y1 = std::min(static_cast<long>(target->h) - 1, static_cast<long>(std::ceil(maxY)));
    const Affine back = toPixels.inverse();
    if (back.a * back.d - back.b * back.c == 0) return true;   // flattened to a line: nothing covered

    const bool tinted = r != 255 || g != 255 || b != 255;
    const Uint8* texels = static_cast<const Uint8*>(picture->pixels) + sy * picture->pitch + sx * 4;
    // Texel steps along a row in 16.16 fixed point.
    const long du = std::lround(back.a * 65536), dv = std::lround(back.b * 65536);
    for (long y = y0; y <= y1; ++y) {
        // Texel coordinates of the centre of pixel (x0 + i, y), linear in i.
        const double cx = x0 + 0.5, cy = y + 0.5;
        const double u0 = back.a * cx + back.c * cy + back.tx, v0 = back.b * cx + back.d * cy + back.ty;
        long first = 0, last = x1 - x0;
        limit(u0, back.a, 0, sw, first, last);
        limit(v0, back.b, 0, sh, first, last);
        if (first > last) continue;
        long u = std::lround((u0 + back.a * first) * 65536), v = std::lround((v0 + back.b * first) * 65536);
        Uint8* out = static_cast<Uint8*>(target->pixels) + y * target->pitch + (x0 + first) * 4;
        for (long i = first; i <= last; ++i, out += 4, u += du, v += dv) {
            const int tu = std::clamp(static_cast<int>(u >> 16), 0, sw - 1);
            const int tv = std::clamp(static_cast<int>(v >> 16), 0, sh - 1);
            const Uint8* texel = texels + tv * picture->pitch + tu * 4;
            const unsigned a = alpha == 255 ? texel[3] : div255(texel[3] * alpha);
            if (a == 0) continue;
            unsigned tr = texel[0], tg = texel[1], tb = texel[2];
            if (tinted) tr = div255(tr * r), tg = div255(tg * g), tb = div255(tb * b);
            if (a == 255) {
                out[0] = static_cast<Uint8>(tr), out[1] = static_cast<Uint8>(tg), out[2] = static_cast<Uint8>(tb);
                out[3] = 255;
                continue;
            }
            const unsigned keep = 255 - a;
            out[0] = static_cast<Uint8>(div255(tr * a + out[0] * keep));
            out[1] = static_cast<Uint8>(div255(tg * a + out[1] * keep));
            out[2] = static_cast<Uint8>(div255(tb * a + out[2] * keep));
            out[3] = static_cast<Uint8>(a + div255(out[3] * keep));
        }
    }
    return true;
}

}  // namespace engine
