#include "engine/render/affine_fill.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/blend.h"
#include "engine/render/cpu_features.h"

#if BF_RENDER_AVX2
#include <immintrin.h>
#endif

namespace engine {

namespace {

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

#if BF_RENDER_AVX2
// Eight texels a step where the processor has AVX2: each lane steps its own texel coordinates
// (16.16 fixed point, all inside the picture) and fetches its texel. The pixels done, a multiple
// of eight; the caller has checked that every offset fits in 32 bits.
__attribute__((target("avx2"))) size_t gatherTurned(uint8_t* to, const uint8_t* texels, size_t stride, long u,
                                                     long v, long du, long dv, size_t count) {
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i us = _mm256_add_epi32(_mm256_set1_epi32(int(u)), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(int(du))));
    __m256i vs = _mm256_add_epi32(_mm256_set1_epi32(int(v)), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(int(dv))));
    const __m256i stepU = _mm256_set1_epi32(int(du * 8)), stepV = _mm256_set1_epi32(int(dv * 8));
    const __m256i rowBytes = _mm256_set1_epi32(int(stride));
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srli_epi32(vs, 16), rowBytes),
                                            _mm256_slli_epi32(_mm256_srli_epi32(us, 16), 2));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i * 4),
                            _mm256_i32gather_epi32(reinterpret_cast<const int*>(texels), at, 1));
        us = _mm256_add_epi32(us, stepU);
        vs = _mm256_add_epi32(vs, stepV);
    }
    return i;
}
#endif

}  // namespace

void fillPicture(const ImageView& target, const ImageView& picture, const Box& src, const Affine& toPixels,
                 uint8_t alpha, uint8_t r, uint8_t g, uint8_t b, const PixelBox& clip) {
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
    if (x1 < x0 || y1 < y0) return;
    // Rows and columns start where the whole target's do, so every pixel inside the clip takes
    // the same texel; only then are they narrowed to it.
    const long clipX0 = long(std::clamp<int64_t>(clip.x, 0, target.width)) - x0;
    const long clipX1 = long(std::clamp<int64_t>(clip.x + clip.width, 0, target.width)) - 1 - x0;
    const long rowFirst = std::max(y0, long(std::clamp<int64_t>(clip.y, 0, target.height)));
    const long rowLast = std::min(y1, long(std::clamp<int64_t>(clip.y + clip.height, 0, target.height)) - 1);
    if (clipX1 < clipX0 || rowLast < rowFirst) return;
    const Affine back = toPixels.inverse();
    if (back.a * back.d - back.b * back.c == 0) return;   // flattened to a line: nothing covered

    const uint8_t* texels = picture.at(sx, sy);
    // Texel steps along a row in 16.16 fixed point.
    const long du = std::lround(back.a * 65536), dv = std::lround(back.b * 65536);
    // A row's texels are gathered side by side, then blended together; at its own width and
    // upright they already lie so.
    thread_local std::vector<uint8_t> gathered;
    gathered.resize(size_t(x1 - x0 + 1) * 4);
    // Upright and stretched downwards, rows in a row take the same texels: gathered once.
    long gatheredRow = -1, gatheredU = 0, gatheredFirst = 0;
    // Eight at a time needs every texel's coordinates and offset in 32 bits.
    [[maybe_unused]] const bool wide = hasAvx2() && sw < 32768 && sh < 32768 &&
                                       size_t(sh) * picture.stride < (size_t(1) << 31);
    size_t gatheredCount = 0;
    for (long y = rowFirst; y <= rowLast; ++y) {
        // Texel coordinates of the centre of pixel (x0 + i, y), linear in i.
        const double cx = x0 + 0.5, cy = y + 0.5;
        const double u0 = back.a * cx + back.c * cy + back.tx, v0 = back.b * cx + back.d * cy + back.ty;
        long first = 0, last = x1 - x0;
        limit(u0, back.a, 0, sw, first, last);
        limit(v0, back.b, 0, sh, first, last);
        if (first > last) continue;
        long u = std::lround((u0 + back.a * first) * 65536), v = std::lround((v0 + back.b * first) * 65536);
        if (first < clipX0) {
            u += du * (clipX0 - first);
            v += dv * (clipX0 - first);
            first = clipX0;
        }
        last = std::min(last, clipX1);
        if (first > last) continue;
        const size_t count = size_t(last - first + 1);
        const uint8_t* row = nullptr;
        if (du == 65536 && dv == 0) {
            const long tu = u >> 16;
            if (tu >= 0 && tu + long(count) <= sw) row = texels + size_t(std::clamp(long(v >> 16), 0L, long(sh - 1))) * picture.stride + size_t(tu) * 4;
        }
        if (!row) {
            // Both ends inside the picture: so is every texel between them, and none needs clamping.
            const long uLast = u + du * long(count - 1), vLast = v + dv * long(count - 1);
            const bool within = std::min(u, uLast) >= 0 && (std::max(u, uLast) >> 16) < sw && std::min(v, vLast) >= 0 &&
                                (std::max(v, vLast) >> 16) < sh;
            uint8_t* to = gathered.data();
            const long texelRow = v >> 16, startU = u;
            const bool again = dv == 0 && texelRow == gatheredRow && u == gatheredU && first == gatheredFirst &&
                               count == gatheredCount;
            if (again) {
                // The row above gathered exactly these: the same texel row, from the same column.
            } else if (within) {
                size_t i = 0;
#if BF_RENDER_AVX2
                if (wide) {
                    i = gatherTurned(to, texels, picture.stride, u, v, du, dv, count);
                    u += du * long(i), v += dv * long(i);
                }
#endif
                for (; i < count; ++i, u += du, v += dv)
                    std::memcpy(to + i * 4, texels + size_t(v >> 16) * picture.stride + size_t(u >> 16) * 4, 4);
            } else {
                for (size_t i = 0; i < count; ++i, u += du, v += dv) {
                    const int tu = std::clamp(static_cast<int>(u >> 16), 0, sw - 1);
                    const int tv = std::clamp(static_cast<int>(v >> 16), 0, sh - 1);
                    std::memcpy(to + i * 4, texels + size_t(tv) * picture.stride + size_t(tu) * 4, 4);
                }
            }
            if (dv == 0) gatheredRow = texelRow, gatheredU = startU, gatheredFirst = first, gatheredCount = count;
            row = to;
        }
        blendFadedRow(target.at(int(x0 + first), int(y)), row, count, alpha, r, g, b);
    }
}

PixelBox fillBounds(const Box& src, const Affine& toPixels) {
    const Point corners[4] = {toPixels.apply({0, 0}), toPixels.apply({src.width, 0}), toPixels.apply({0, src.height}),
                              toPixels.apply({src.width, src.height})};
    double minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Point& p : corners) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
        minX = std::min<double>(minX, p.x), maxX = std::max<double>(maxX, p.x);
        minY = std::min<double>(minY, p.y), maxY = std::max<double>(maxY, p.y);
    }
    // As the fill itself: from the floor of the least corner to the ceiling of the greatest, both in.
    auto at = [](double v) { return static_cast<int64_t>(std::clamp(v, -1e15, 1e15)); };
    const int64_t x0 = at(std::floor(minX)), y0 = at(std::floor(minY));
    return {x0, y0, at(std::ceil(maxX)) - x0 + 1, at(std::ceil(maxY)) - y0 + 1};
}

}  // namespace engine
