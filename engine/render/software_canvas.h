#pragma once
// The Canvas the renderer hands to nodes: pictures drawn straight into RGBA pixels. The calls of a
// frame are kept until `finish`, which draws them in order over the clear colour, starting at the
// last picture that hides the whole target (upright, solid, at full opacity and untinted, over
// every pixel): what lies beneath it cannot show, so it is neither cleared nor drawn. An upright,
// unmirrored picture at full opacity and untinted is one rectangle copy (render/rect_copy.h); any
// other is an affine fill (render/affine_fill.h). Internal to render/.
#include <vector>

#include "engine/render/picture_cache.h"
#include "engine/render/rect_copy.h"
#include "engine/render/renderer.h"

namespace engine {

class SoftwareCanvas : public Canvas {
public:
    // Maps the design area's points onto the whole target with exact fit, y pointing down; what
    // is worked out about each picture is kept in `pictures`.
    SoftwareCanvas(const ImageView& target, Extent design, PictureCache& pictures);
    void picture(Texture* texture, const Box& src, const Box& dst, const Affine& world, float opacity,
                 uint8_t r, uint8_t g, uint8_t b) override;
    void finish();   // draws the frame; the calls are then forgotten

private:
    struct Call {
        Texture* texture;
        bool copy;              // a rectangle copy from `from` onto `to`, else an affine fill
        PixelBox from, to;
        Box src;
        Affine texelsToPixels;
        uint8_t alpha, r, g, b;
    };
    // The rectangle copy of an upright, unmirrored picture; false for any other.
    bool upright(const Box& src, const Box& dst, const Affine& toScreen, Call& call) const;
    bool hidesAll(const Call& call);
    void draw(const Call& call);
    ImageView target_;
    PictureCache& pictures_;
    Affine toPixels_;
    std::vector<Call> calls_;
};

}  // namespace engine
