#pragma once
// The one place the benchmarks reach into a decoded picture's pixels.
#include <cstdint>

#include <SDL.h>

#include "engine/textures/textures.h"

namespace bench {

struct PicturePixels {
    const uint8_t* rgba = nullptr;   // straight (not premultiplied) RGBA, rows top first
    int width = 0, height = 0, stride = 0;
};

inline PicturePixels picturePixels(engine::Texture* texture) {
    SDL_Surface* s = texture ? texture->surface() : nullptr;
    if (!s || s->format->format != SDL_PIXELFORMAT_RGBA32) return {};
    return {static_cast<const uint8_t*>(s->pixels), s->w, s->h, s->pitch};
}

}  // namespace bench
