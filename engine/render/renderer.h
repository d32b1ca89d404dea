#pragma once
// Drawing the running scene with SDL2: every node with its full world transform (textured
// triangles), cascaded opacity and visibility, in global z-order then tree order.
#include <functional>
#include <string>

#include "engine/core/geometry.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;

namespace engine {

class Texture;
class Node;

// What nodes draw into: the renderer's primitive calls, in design points transformed by `world`.
class Canvas {
public:
    virtual ~Canvas() = default;
    // Draws the texture's sub-rectangle `src` (texture pixels, origin top left) over the node-space
    // box `dst` (origin bottom left) under `world`, at the given opacity 0..1 and tint.
    virtual void picture(Texture* texture, const Box& src, const Box& dst, const Affine& world,
                         float opacity, uint8_t r = 255, uint8_t g = 255, uint8_t b = 255) = 0;
};

class Renderer {
public:
    Renderer();                          // software renderer on an off-screen surface
    explicit Renderer(SDL_Window* window);
    ~Renderer();
    void resize(int widthPixels, int heightPixels);
    // Draws `scene`; during a transition the scene being left is drawn over it with opacity
    // 1 - fade, `fade` going from 0 (just started) to 1 (done).
    void drawFrame(Node* scene, Node* fadingOut = nullptr, float fade = 0);
    SDL_Surface* readPixels();           // caller frees (SDL_FreeSurface)
    void present();
    SDL_Renderer* sdl() const { return renderer_; }
    int width() const { return width_; }     // drawing size in pixels
    int height() const { return height_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    int width_ = 0, height_ = 0;
};

// Screen capture: renders the current frame at the window's pixel size and writes a PNG into the
// writable folder under `fileName`, and reports a "capture" event. `done(ok, fullPath)` runs on the
// next frame as an action of the running scene (leaving the scene first cancels it); with no
// scene running it runs at once.
void captureFrame(const std::string& fileName, std::function<void(bool ok, const std::string& path)> done);

}  // namespace engine
