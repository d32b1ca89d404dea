#pragma once
// An upright picture copied into RGBA pixels: a sub-rectangle of the picture stretched over a
// rectangle of the target with nearest-texel sampling, blended over what is there. Both are
// clipped to their images before a single pixel is touched, in 64-bit arithmetic, so a rectangle
// of any size or place costs only the pixels it really covers. Internal to render/.
#include <cstdint>

#include "engine/textures/image.h"

namespace engine {

// Whole pixels, origin top left.
struct PixelBox {
    int64_t x = 0, y = 0, width = 0, height = 0;
};

void copyPicture(const ImageView& target, const ImageView& picture, const PixelBox& from, const PixelBox& to);

}  // namespace engine
