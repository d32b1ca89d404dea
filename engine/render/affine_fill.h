#pragma once
// A turned, mirrored, faded or tinted picture drawn straight into RGBA pixels. Every pixel whose
// centre falls inside the picture takes the texel under that centre, tinted, and is blended over
// what is there. Only the target's pixels under the picture's bounding box are visited, clipped in
// 64-bit arithmetic first. Internal to render/.
#include <cstdint>

#include "engine/core/geometry.h"
#include "engine/render/rect_copy.h"
#include "engine/textures/image.h"

namespace engine {

// `toPixels` maps the picture's texel space (the sub-rectangle `src` of `picture`, origin at its
// top left, rows downwards) onto target pixels. Only the pixels inside `clip` are touched, each
// exactly as a fill over the whole target draws it.
void fillPicture(const ImageView& target, const ImageView& picture, const Box& src, const Affine& toPixels,
                 uint8_t alpha, uint8_t r, uint8_t g, uint8_t b, const PixelBox& clip);

// The target pixels a fill of `src` under `toPixels` may touch, unclipped; empty when none (a
// corner that is not a number).
PixelBox fillBounds(const Box& src, const Affine& toPixels);

}  // namespace engine
