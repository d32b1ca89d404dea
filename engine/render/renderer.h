#pragma once
// Drawing the running scene into RGBA pixels in memory, with no graphics library: every node with
// its full world transform, cascaded opacity and visibility, in global z-order then tree order.
//
// Pixels are the engine's own (textures/image.h): R, G, B, A bytes, rows top first, any stride.
// A Renderer draws either into a frame it owns (`drawFrame`, read back with `frame()`) or straight
// into pixels its caller owns (`drawInto`), such as a host's surface. Nodes draw through the
// small Canvas interface, so the pixel work behind it can be swapped without touching them.
#include <functional>
#include <string>

#include "engine/core/geometry.h"
#include "engine/textures/png_reader.h"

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
    Renderer();                          // a frame of the window's pixel size
    void resize(int widthPixels, int heightPixels);
    // Draws `scene` into the owned frame; during a transition the scene being left is drawn over
    // it with opacity 1 - fade, `fade` going from 0 (just started) to 1 (done).
    void drawFrame(Node* scene, Node* fadingOut = nullptr, float fade = 0);
    // The same into pixels the caller owns; the design area is stretched over the whole target.
    static void drawInto(const ImageView& target, Node* scene, Node* fadingOut = nullptr, float fade = 0);
    ImageView frame() const { return frame_.view(); }   // the last frame drawn (empty before)
    int width() const { return frame_.width; }            // drawing size in pixels
    int height() const { return frame_.height; }

private:
    png::Pixels frame_;
};

// Screen capture: renders the current frame at the window's pixel size and writes a PNG into the
// writable folder under `fileName`, and reports a "capture" event. `done(ok, fullPath)` runs on the
// next frame as an action of the running scene (leaving the scene first cancels it); with no
// scene running it runs at once.
void captureFrame(const std::string& fileName, std::function<void(bool ok, const std::string& path)> done);

}  // namespace engine
