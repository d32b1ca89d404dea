#pragma once
// Where a frame may differ from the last one drawn into the same pixels: the bounds of every call
// that is not the same in both, merged into a few rectangles. A pixel outside them is touched by
// the same calls in the same order in both frames, so it is already right. Internal to render/.
#include <span>
#include <vector>

#include "engine/render/software_canvas.h"

namespace engine {

// The calls of `before` whose picture is gone are to have a null texture: no call matches them.
// Empty when nothing changed; the whole frame (one part) when most of it did.
std::vector<PixelBox> changedParts(std::span<const DrawCall> before, std::span<const DrawCall> now,
                                   const PixelBox& frame);

}  // namespace engine
