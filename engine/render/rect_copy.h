#pragma once
// An upright picture copied into RGBA pixels: a sub-rectangle of the picture stretched over a
// rectangle of the target with nearest-texel sampling, blended over what is there. Both are
// clipped to their images before a single pixel is touched, in 64-bit arithmetic, so a rectangle
// of any size or place costs only the pixels it really covers, and with the picture's runs
// (render/picture_runs.h) its clear texels cost nothing and its solid ones a plain copy. Internal
// to render/.
#include <cstdint>

#include "engine/render/picture_runs.h"
#include "engine/textures/image.h"

namespace engine {

// Whole pixels, origin top left.
struct PixelBox {
    int64_t x = 0, y = 0, width = 0, height = 0;
};

// Narrows `from` to the part inside `picture`; false when nothing is left.
bool clipSource(const ImageView& picture, PixelBox& from);

// `runs` are the picture's, or null to blend every texel. Only the target's pixels inside `clip`
// are touched, each exactly as a copy over the whole target draws it.
void copyPicture(const ImageView& target, const ImageView& picture, const PictureRuns* runs, const PixelBox& from,
                 const PixelBox& to, const PixelBox& clip);

// The part of `box` inside `within`, empty (width or height 0) when they do not meet.
PixelBox intersect(const PixelBox& box, const PixelBox& within);

}  // namespace engine
