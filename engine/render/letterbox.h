#pragma once
// Under letterbox fit the design fills only part of the surface; the bands around it take the
// colour of the picture's own edge beside them (the average of that edge's row or column), so a
// scene's sky runs on above it and its floor below.
#include <array>
#include <cstdint>

#include "engine/core/geometry.h"
#include "engine/textures/image.h"

namespace engine {

class Letterbox {
public:
    // `viewport` is where the design was drawn in `surface` (whole pixels, origin top left).
    // Fills the bands again when their colours or the pixels changed since the last call.
    void fillBands(const ImageView& surface, Box viewport, bool kept);

private:
    using Colour = std::array<uint8_t, 4>;
    std::array<Colour, 4> last_{};   // left, top, right, bottom
    bool filled_ = false;
};

// The part of `surface` under `box`.
ImageView subView(const ImageView& surface, Box box);

}  // namespace engine
