#include "engine/render/affine_fill.h"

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
    // Bounded before any cast: a nearly flat picture gives quotients far beyond a pixel index.
    double a = std::clamp((lo - f0) / df, -1e15, 1e15), b = std::clamp((hi - f0) / df, -1e15, 1e15);
    if (df > 0) {
        first = std::max(first, static_cast<long>(std::ceil(a)));
        last = std::min(last, static_cast<long>(std::ceil(b)) - 1);
    } else {
        first = std::max(first, static_cast<long>(std::floor(b)) + 1);
        last = std::min(last, static_cast<long>(std::floor(a)));
    }
}

}  // namespace

void fillPicture(const ImageView& target, const ImageView& picture, const Box& src, const Affine& toPixels,
                 uint8_t alpha, uint8_t r, uint8_t g, uint8_t b) {
    if (target.empty() || picture.empty() || alpha == 0) return;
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
    // Clipped to the target in doubles, so a far corner cannot overflow the pixel indices.
    auto inRange = [](double v, double last) { return static_cast<long>(std::clamp(v, -1.0, last + 1)); };
    const long x0 = std::max(0L, inRange(std::floor(minX), target.width));
    const long x1 = std::min(long(target.width) - 1, inRange(std::ceil(maxX), target.width));
    const long y0 = std::max(0L, inRange(std::floor(minY), target.height));
    const long y1 = std::min(long(target.height) - 1, inRange(std::ceil(maxY), target.height));
    const Affine back = toPixels.inverse();
    if (back.a * back.d - back.b * back.c == 0) return;   // flattened to a line: nothing covered

    const bool tinted = r != 255 || g != 255 || b != 255;
    const uint8_t* texels = picture.at(sx, sy);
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
        uint8_t* out = target.at(int(x0 + first), int(y));
        for (long i = first; i <= last; ++i, out += 4, u += du, v += dv) {
            const int tu = std::clamp(static_cast<int>(u >> 16), 0, sw - 1);
            const int tv = std::clamp(static_cast<int>(v >> 16), 0, sh - 1);
            const uint8_t* texel = texels + size_t(tv) * picture.stride + size_t(tu) * 4;
            const unsigned a = alpha == 255 ? texel[3] : div255(texel[3] * alpha);
            if (a == 0) continue;
            unsigned tr = texel[0], tg = texel[1], tb = texel[2];
            if (tinted) tr = div255(tr * r), tg = div255(tg * g), tb = div255(tb * b);
            if (a == 255) {
                out[0] = static_cast<uint8_t>(tr), out[1] = static_cast<uint8_t>(tg), out[2] = static_cast<uint8_t>(tb);
                out[3] = 255;
                continue;
            }
            const unsigned keep = 255 - a;
            out[0] = static_cast<uint8_t>(div255(tr * a + out[0] * keep));
            out[1] = static_cast<uint8_t>(div255(tg * a + out[1] * keep));
            out[2] = static_cast<uint8_t>(div255(tb * a + out[2] * keep));
            out[3] = static_cast<uint8_t>(a + div255(out[3] * keep));
        }
    }
}

}  // namespace engine
