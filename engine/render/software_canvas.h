#pragma once
// The Canvas the renderer hands to nodes: pictures drawn straight into RGBA pixels. The calls of a
// frame are recorded first (`calls()`, each in target pixels), then drawn in order over the clear
// colour, starting at the last picture that hides the whole part being drawn (upright, solid, at
// full opacity and untinted, over every pixel of it): what lies beneath it cannot show, so it is
// neither cleared nor drawn. An upright, unmirrored picture at full opacity and untinted is one
// rectangle copy (render/rect_copy.h); any other is an affine fill (render/affine_fill.h). A large
// part is drawn in horizontal bands on a few threads at once (render/band_pool.h), each band with
// its own culling; every pixel is touched by the same calls in the same way as in one pass.
// Internal to render/.
#include <span>
#include <vector>

#include "engine/render/band_pool.h"
#include "engine/render/picture_cache.h"
#include "engine/render/rect_copy.h"
#include "engine/render/renderer.h"

namespace engine {

// One picture of a frame as the canvas will draw it.
struct DrawCall {
    Texture* texture;
    bool copy;              // a rectangle copy from `from` onto `to`, else an affine fill
    PixelBox from, to;
    Box src;
    Affine texelsToPixels;
    uint8_t alpha, r, g, b;
    // Looked up on the canvas's own thread just before the call is drawn (the picture's decode
    // waited for, its runs made), so the bands drawn at once only read them. Stale once the call
    // is kept as a last frame's: only same() and bounds() are asked of those.
    ImageView picture = {};
    const PictureRuns* runs = nullptr;

    // Draws the same pixels as `other` (the same picture, place and blend).
    bool same(const DrawCall& other) const;
    // The target pixels it may touch (unclipped).
    PixelBox bounds() const;
};

// How a large part is split: bands of at least `leastPixels` pixels, a few for each thread.
struct Bands {
    BandPool* pool = nullptr;   // null: one pass on the calling thread
    int64_t leastPixels = 0;
};

class SoftwareCanvas : public Canvas {
public:
    // Maps the design area's points onto the whole target with exact fit, y pointing down; what
    // is worked out about each picture is kept in `pictures`. The calls are recorded into `room`
    // (emptied first), so a vector can go from frame to frame.
    SoftwareCanvas(const ImageView& target, Extent design, PictureCache& pictures, std::vector<DrawCall> room = {},
                   Bands bands = {});
    void picture(Texture* texture, const Box& src, const Box& dst, const Affine& world, float opacity,
                 uint8_t r, uint8_t g, uint8_t b) override;
    const std::vector<DrawCall>& calls() const { return calls_; }
    bool waiting() const { return waiting_; }   // a picture recorded is still being decoded
    std::vector<DrawCall> takeCalls() { return std::move(calls_); }
    void draw(const PixelBox& part);   // the calls into that part of the target
    void finish();                     // the calls into the whole target; they are then forgotten

private:
    // The rectangle copy of an upright, unmirrored picture; false for any other.
    bool upright(const Box& src, const Box& dst, const Affine& toScreen, DrawCall& call) const;
    // Looks up the pictures of the calls drawn into `part`, from the last down to its cover.
    void prepare(const PixelBox& part);
    void drawBand(const PixelBox& band) const;   // any thread, once prepared
    static bool hides(const DrawCall& call, const PixelBox& part);
    ImageView target_;
    PictureCache& pictures_;
    Affine toPixels_;
    std::vector<DrawCall> calls_;
    bool waiting_ = false;
    Bands bands_;
};

}  // namespace engine
