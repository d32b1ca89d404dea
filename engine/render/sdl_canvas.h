#pragma once
// The Canvas the renderer hands to nodes: textured triangles on an SDL renderer. Internal to render/.
#include "engine/render/renderer.h"

struct SDL_Texture;

namespace engine {

// Every SDL renderer that draws is registered, so a texture's SDL copy can tell whether the
// renderer that made it is still alive (SDL destroys a renderer's textures with it).
void registerRenderer(SDL_Renderer* renderer);
void forgetRenderer(SDL_Renderer* renderer);

class SdlCanvas : public Canvas {
public:
    // Maps design points onto a `width` x `height` pixel target with exact fit, y pointing down.
    // `target`, when given, is the software renderer's own pixel surface: pictures that are turned,
    // mirrored, faded or tinted are then filled into it directly (render/affine_fill.h).
    SdlCanvas(SDL_Renderer* renderer, int width, int height, SDL_Surface* target = nullptr);
    void picture(Texture* texture, const Box& src, const Box& dst, const Affine& world, float opacity,
                 uint8_t r, uint8_t g, uint8_t b) override;

private:
    SDL_Texture* sdlCopy(Texture* texture);
    // Draws an upright, unmirrored picture as one rectangle copy; false for any other.
    bool upright(SDL_Texture* sdlTexture, const Box& src, const Box& dst, const Affine& toScreen, uint8_t alpha,
                 uint8_t r, uint8_t g, uint8_t b);
    SDL_Renderer* renderer_;
    SDL_Surface* target_;
    long serial_;
    bool software_;
    Affine toPixels_;
};

}  // namespace engine
