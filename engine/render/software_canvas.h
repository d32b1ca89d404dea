#pragma once
// The Canvas the renderer hands to nodes: pictures drawn straight into RGBA pixels. An upright,
// unmirrored picture at full opacity and untinted is one rectangle copy (render/rect_copy.h); any
// other is an affine fill (render/affine_fill.h). Internal to render/.
#include "engine/render/renderer.h"

namespace engine {

class SoftwareCanvas : public Canvas {
public:
    // Maps design points onto the whole target with exact fit, y pointing down.
    explicit SoftwareCanvas(const ImageView& target);
    void picture(Texture* texture, const Box& src, const Box& dst, const Affine& world, float opacity,
                 uint8_t r, uint8_t g, uint8_t b) override;

private:
    // Draws an upright, unmirrored picture as one rectangle copy; false for any other.
    bool upright(const ImageView& picture, const Box& src, const Box& dst, const Affine& toScreen);
    ImageView target_;
    Affine toPixels_;
};

}  // namespace engine
