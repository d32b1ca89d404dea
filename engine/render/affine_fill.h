#pragma once
// A turned or mirrored picture drawn straight into an RGBA32 pixel surface. Every pixel whose centre
// falls inside the picture takes the texel under that centre, tinted, and is blended over what is
// there. SDL's software triangle filler does the same work with a division and a generic pixel
// unpacking per pixel, several times slower. Internal to render/.
#include <cstdint>

#include "engine/core/geometry.h"

struct SDL_Surface;

namespace engine {

// `toPixels` maps the picture's texel space (the sub-rectangle `src` of `picture`, origin at its
// top left, rows downwards) onto target pixels. False, with nothing drawn, when either surface is
// not RGBA32: the caller then draws another way.
bool fillPicture(SDL_Surface* target, SDL_Surface* picture, const Box& src, const Affine& toPixels, uint8_t alpha,
                 uint8_t r, uint8_t g, uint8_t b);

}  // namespace engine
