#pragma once
// Drawing the running scene into RGBA pixels in memory, with no graphics library: every node with
// its full world transform, cascaded opacity and visibility, in global z-order then tree order.
//
// Pixels are the engine's own (textures/image.h): R, G, B, A bytes, rows top first, any stride.
// A Renderer keeps what it worked out about each picture between frames (render/picture_cache.h)
// for as long as it lives, so one renderer goes with one surface. It draws either into a frame it
// owns (`drawFrame`, read back with `frame()`) or straight into pixels its caller owns (`draw`),
// such as a host's surface, stretching the design size of the view it is given over them. Nodes
// draw through the small Canvas interface, so the pixel work behind it can be swapped without
// touching them.
#include <memory>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/textures/png_reader.h"

namespace engine {

class BandPool;
class Texture;
class Node;
class PictureCache;
struct DrawCall;
class Stage;
class Trace;
class View;

// What nodes draw into: the renderer's primitive calls, in design points transformed by `world`.
class Canvas {
public:
    virtual ~Canvas() = default;
    // Draws the texture's sub-rectangle `src` (texture pixels, origin top left) over the node-space
    // box `dst` (origin bottom left) under `world`, at the given opacity 0..1 and tint.
    virtual void picture(Texture* texture, const Box& src, const Box& dst, const Affine& world,
                         float opacity, uint8_t r = 255, uint8_t g = 255, uint8_t b = 255) = 0;
};

// Every visible node of the frame draws into `canvas`, in the renderer's order: global z, then tree
// order (a node after its children with z < 0, before the others); the scene being left after the
// new one, at opacity 1 - fade.
void drawNodes(Canvas& canvas, Node* scene, Node* fadingOut = nullptr, float fade = 0);

class Renderer {
public:
    // Draws at the view's design size; a frame that cannot be had is reported on `trace`.
    Renderer(const View& view, Trace& trace);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    void resize(int widthPixels, int heightPixels);   // the owned frame; else the window's size
    // Draws `scene` into the owned frame; during a transition the scene being left is drawn over
    // it with opacity 1 - fade, `fade` going from 0 (just started) to 1 (done).
    void drawFrame(Node* scene, Node* fadingOut = nullptr, float fade = 0);
    // The same into pixels the caller owns; the design area is stretched over the whole target.
    void draw(const ImageView& target, Node* scene, Node* fadingOut = nullptr, float fade = 0);

    // A surface's frame, compared with the last one drawn this way: when every picture would be
    // drawn the same (picture, place, opacity, tint, order) nothing is drawn; when `target` still
    // holds that last frame, unchanged, only the few rectangles around what changed are drawn
    // again; else the whole frame is. The pixels come out as `draw` gives them.
    enum class Drawn { Unchanged, Part, Whole };
    Drawn drawChanges(const ImageView& target, bool kept, Node* scene, Node* fadingOut = nullptr, float fade = 0);
    void redrawNext();   // the next drawChanges draws the whole frame (a new surface, a resume)
    // A new screen whose pictures are still decoding leaves the last frame up (drawChanges gives
    // Unchanged) for up to `frames` calls, so its first draw need not wait; 0 (the default): never.
    // Each such call decodes, of the screen's pictures no helper has begun, those it can finish
    // within `decodeSeconds` (at the pace of the last it decoded), so they are ready sooner.
    void holdNewScreens(int frames, double decodeSeconds = 0) {
        holdFrames_ = frames;
        heldDecodeSeconds_ = decodeSeconds;
    }
    // A frame, or a changed part of one, of at least two bands of `leastBandPixels` pixels is
    // drawn in horizontal bands on `threads` threads at once (the caller's among them); the pixels
    // are the same as drawn on one. By default the cores the process may use, at most four, and
    // bands of at least DefaultBandPixels: below that, waking a helper costs more than it saves.
    // A helper asleep since the last frame, as it is between a phone's frames, takes some 50 us
    // to wake here: a 640 x 960 frame drew in 53 to 211 us alone and in 93 to 319 us in two
    // bands, a 1080 x 2400 one in 1560 alone and 1100 in four.
    static constexpr int64_t DefaultBandPixels = 384 * 1024;
    void drawInBands(unsigned threads, int64_t leastBandPixels = DefaultBandPixels);

    // What the stage shows now: its running scene, and the one it is leaving during a fade.
    void drawFrame(const Stage& stage);
    void draw(const ImageView& target, const Stage& stage);
    Drawn drawChanges(const ImageView& target, bool kept, const Stage& stage);

    ImageView frame() const { return frame_.view(); }   // the last frame drawn (empty before)
    // Draws `scene` alone at the window's pixel size into a buffer of its own, which goes with the
    // last of its holders (its write, its texture): kept here from one photo to the next, a
    // window-sized buffer would stay through every screen in between. Null when there is no
    // memory for it.
    std::shared_ptr<png::Pixels> drawPhoto(Node* scene);
    // Memory is short (the host's trim): the runs of pictures freed since are forgotten and so is
    // the last frame's record (the next drawChanges draws whole). The bytes given back.
    size_t trim();

private:
    bool allocate(png::Pixels& pixels, int width, int height);
    void decodeWaiting(const std::vector<DrawCall>& calls);
    const View& view_;
    Trace& trace_;
    png::Pixels frame_;
    std::unique_ptr<PictureCache> pictures_;   // what each picture drawn so far needs again
    // The last frame drawChanges drew: its calls, their pictures held weakly (one freed since
    // matches nothing, whatever is made where it lay), and the pixels it went into.
    struct LastFrame;
    std::unique_ptr<LastFrame> last_;
    int holdFrames_ = 0;
    double heldDecodeSeconds_ = 0;
    double heldSecondsPerPixel_ = 0;   // the pace of the last picture decoded in a held call
    std::unique_ptr<BandPool> bands_;
    int64_t leastBandPixels_ = DefaultBandPixels;
};

}  // namespace engine
