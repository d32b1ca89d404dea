#pragma once
// Texels blended over a row of target pixels, several at a time where the processor allows (SSE2
// on x86-64, NEON on arm64, plain C++ elsewhere). Every pixel comes out exactly as the one-pixel
// formulas below give it, whatever the width and alignment: the vector paths are only faster.
// `out` and `texels` are RGBA, `count` pixels each, contiguous. Internal to render/.
#include <cstddef>
#include <cstdint>

namespace engine {

// The two roundings an upright copy blends with, kept as the game's pictures were always drawn: a
// stretched picture divides exactly, one copied at its own size (and anything that spills over the
// frame's edge) uses the cheaper shift by 8. A texel of alpha 0 leaves the pixel alone, one of
// alpha 255 replaces it, else for alpha a, colour c and pixel p:
//   Exact:   c * a / 255 + (255 - a) * p / 255            (alpha: c taken as 255)
//   Shifted: (c * a >> 8) + (p * (255 - a) >> 8)          (alpha: c taken as 255)
enum class Rounding { Exact, Shifted };
void blendRow(Rounding rounding, uint8_t* out, const uint8_t* texels, size_t count);

// A faded or tinted texel (the affine fill's blend), with x / 255 rounded down throughout:
//   a = texel alpha * alpha / 255, colour c = texel colour * tint / 255,
//   pixel = (c * a + p * (255 - a)) / 255, pixel alpha = a + p alpha * (255 - a) / 255.
void blendFadedRow(uint8_t* out, const uint8_t* texels, size_t count, uint8_t alpha, uint8_t r, uint8_t g,
                   uint8_t b);

}  // namespace engine
