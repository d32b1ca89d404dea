#pragma once
// The drawing baseline: the pictures a frame draws, recorded once with their final transforms onto
// the pixels, then composited by pixman (the compositor under X and Cairo) into a target of the same
// size: nearest sampling, the same transforms and opacity, source-over. What our frame costs against
// this says whether our own fill is worth keeping.
//
// pixman blends premultiplied pixels; the recording keeps a premultiplied copy of each picture, made
// once, as a canvas that drew through pixman would keep at upload. A picture with no texel short of
// opaque goes without its alpha channel (x8b8g8r8), as a pixman user would hand it over, so pixman
// copies it where it covers. A tint is a per-channel mask, so a tinted picture's edges blend by the
// tinted alpha: the same work, not the same bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <pixman.h>

#include "engine/core/geometry.h"

namespace engine {
class Node;
}  // namespace engine

namespace bench {

class DrawList {
public:
    // Records what `scene` (read, never changed) draws this frame onto a `width` x `height` pixel
    // target that shows the `design` size.
    DrawList(engine::Node* scene, engine::Extent design, int width, int height);
    ~DrawList();
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;

    void draw();                       // clear, then every recorded picture
    size_t pictures() const { return items_.size(); }
    double uprightPixels() const { return uprightPixels_; }   // screen area of upright pictures
    double turnedPixels() const { return turnedPixels_; }     // ... of turned or mirrored ones

private:
    struct Item {
        pixman_image_t* source;   // the picture's sub-rectangle, premultiplied, with its transform
        pixman_image_t* mask;     // opacity and tint; null when neither
        int x, y, width, height;  // the target pixels the picture may cover
    };
    int width_, height_;
    std::vector<uint32_t> pixels_;
    pixman_image_t* target_ = nullptr;
    std::vector<Item> items_;
    std::vector<std::vector<uint32_t>> copies_;   // premultiplied pixels the sources point into
    double uprightPixels_ = 0, turnedPixels_ = 0;
};

}  // namespace bench
