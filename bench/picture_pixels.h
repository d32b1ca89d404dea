#pragma once
// The one place the benchmarks reach into a decoded picture's pixels.
#include <cstdint>

#include "engine/textures/textures.h"

namespace bench {

struct PicturePixels {
    const uint8_t* rgba = nullptr;   // straight (not premultiplied) RGBA, rows top first
    int width = 0, height = 0, stride = 0;
};

inline PicturePixels picturePixels(engine::Texture* texture) {
    if (!texture || texture->pixels().empty()) return {};
    const engine::ImageView pixels = texture->pixels();
    return {pixels.rgba, pixels.width, pixels.height, static_cast<int>(pixels.stride)};
}

}  // namespace bench
