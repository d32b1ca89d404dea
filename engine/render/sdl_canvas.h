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
    SdlCanvas(SDL_Renderer* renderer, int width, int height);
    void picture(Texture* texture, const Box& src, const Box& dst, const Affine& world, float opacity,
                 uint8_t r, uint8_t g, uint8_t b) override;

private:
    SDL_Texture* sdlCopy(Texture* texture);
    SDL_Renderer* renderer_;
    long serial_;
    bool software_;
    Affine toPixels_;
};

}  // namespace engine
