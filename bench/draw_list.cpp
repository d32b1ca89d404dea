/*
 * Turns one frame of a scene into a list of pixman composites that can be replayed and timed. The
 * constructor walks the scene with a recording canvas, makes one premultiplied copy of each
 * texture, and turns every visible picture into a source image, an optional mask and a target
 * rectangle. Drawing then only clears the target and composites the items in scene order, so none
 * of the preparation falls inside it.
 */
#include "bench/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "bench/picture_pixels.h"
#include "engine/nodes/node.h"
#include "engine/render/renderer.h"

namespace bench {

namespace {

struct Picture {
    engine::Texture* texture;
    engine::Box src, dst;
    engine::Affine world;
    float opacity;
    uint8_t r, g, b;
};

class PictureCalls : public engine::Canvas {
public:
    std::vector<Picture> pictures;
    void picture(engine::Texture* texture, const engine::Box& src, const engine::Box& dst,
                 const engine::Affine& world, float opacity, uint8_t r, uint8_t g, uint8_t b) override {
        // Source sizes must be positive because they are divided by later, while a negative target
        // size is kept.
        if (!texture || opacity <= 0 || src.width <= 0 || src.height <= 0 || dst.width == 0 || dst.height == 0)
            return;
        pictures.push_back({texture, src, dst, world, opacity, r, g, b});
    }
};

// Adding 127 before the division rounds to nearest: colour 200 at alpha 128 gives 25727 / 255, so
// 100.
inline uint32_t premultiplied(const uint8_t* rgba) {
    unsigned a = rgba[3];
    auto times = [a](unsigned c) { return (c * a + 127) / 255; };
    // pixman's a8b8g8r8 is the word 0xAABBGGRR, bytes R, G, B, A in memory on a little-endian machine.
    return a << 24 | times(rgba[2]) << 16 | times(rgba[1]) << 8 | times(rgba[0]);
}

// Widens 8 bits to pixman's 16 so that the ends match: 255 becomes 65535 and 128 becomes 32896.
uint16_t channel(unsigned byte) { return static_cast<uint16_t>(byte * 0x101); }

}  // namespace

DrawList::DrawList(engine::Node* scene, engine::Extent design, int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {
    target_ = pixman_image_create_bits(PIXMAN_a8b8g8r8, width, height, pixels_.data(), width * 4);
    PictureCalls calls;
    engine::drawNodes(calls, scene);

    // Design space has y upwards and pixels have y downwards, so y = 0 lands on the bottom edge
    // and y = design.height on row 0.
    engine::Affine toPixels;
    toPixels.a = width / design.width;
    toPixels.d = -height / design.height;
    toPixels.ty = static_cast<float>(height);
    std::map<engine::Texture*, size_t> copyOf;
    std::vector<bool> opaque;   // of each copy: every texel solid
    for (const Picture& p : calls.pictures) {
        PicturePixels px = picturePixels(p.texture);
        if (!px.rgba) continue;
        auto found = copyOf.find(p.texture);
        if (found == copyOf.end()) {
            std::vector<uint32_t> copy(static_cast<size_t>(px.width) * px.height);
            bool solid = true;
            for (int y = 0; y < px.height; ++y)
                for (int x = 0; x < px.width; ++x) {
                    const uint8_t* texel = px.rgba + y * px.stride + x * 4;
                    // Judged over the whole texture, so one translucent texel anywhere makes every
                    // picture cut from it blend.
                    solid = solid && texel[3] == 255;
                    copy[static_cast<size_t>(y) * px.width + x] = premultiplied(texel);
                }
            found = copyOf.emplace(p.texture, copies_.size()).first;
            copies_.push_back(std::move(copy));
            opaque.push_back(solid);
        }
        const int sx = static_cast<int>(p.src.x), sy = static_cast<int>(p.src.y);
        const int sw = std::min(static_cast<int>(p.src.width), px.width - sx);
        const int sh = std::min(static_cast<int>(p.src.height), px.height - sy);
        if (sw <= 0 || sh <= 0 || sx < 0 || sy < 0) continue;
        // Points into the copy's own buffer, which stays put when copies_ grows, since growing
        // moves the inner vectors and not their texels.
        uint32_t* first = copies_[found->second].data() + static_cast<size_t>(sy) * px.width + sx;
        // A picture without an alpha channel, as a pixman user would hand over a solid one: pixman
        // then copies where it covers instead of blending.
        const pixman_format_code_t format = opaque[found->second] ? PIXMAN_x8b8g8r8 : PIXMAN_a8b8g8r8;
        pixman_image_t* source = pixman_image_create_bits(format, sw, sh, first, px.width * 4);

        // Texel space (rows downwards) onto the node's box, then onto pixels; pixman wants the way back.
        engine::Affine texels{p.dst.width / p.src.width, 0, 0, -p.dst.height / p.src.height, p.dst.x, p.dst.top()};
        // With a source 10 rows high and a box from y = 0 to 20, row 0 maps to 20 and row 10 to 0,
        // which flips the rows upright.
        engine::Affine toScreen = texels.then(p.world.then(toPixels));
        engine::Affine back = toScreen.inverse();
        pixman_f_transform_t f;
        pixman_f_transform_init_identity(&f);
        f.m[0][0] = back.a, f.m[0][1] = back.c, f.m[0][2] = back.tx;
        f.m[1][0] = back.b, f.m[1][1] = back.d, f.m[1][2] = back.ty;
        pixman_transform_t t;
        pixman_transform_from_pixman_f_transform(&t, &f);
        pixman_image_set_transform(source, &t);
        pixman_image_set_filter(source, PIXMAN_FILTER_NEAREST, nullptr, 0);
        pixman_image_set_repeat(source, PIXMAN_REPEAT_NONE);

        // Rounded to nearest, so opacity 0.5 becomes 128.
        uint8_t alpha = static_cast<uint8_t>(std::clamp(p.opacity, 0.0f, 1.0f) * 255.0f + 0.5f);
        bool tinted = p.r != 255 || p.g != 255 || p.b != 255;
        pixman_image_t* mask = nullptr;
        if (alpha != 255 || tinted) {
            // Pixman takes solid colours premultiplied, so the tint is scaled by the opacity
            // first.
            auto times = [alpha](uint8_t c) { return channel((c * alpha + 127) / 255); };
            pixman_color_t colour{times(p.r), times(p.g), times(p.b), channel(alpha)};
            mask = pixman_image_create_solid_fill(&colour);
            // Without component alpha only the mask's alpha would count and the tint would be
            // lost.
            if (tinted) pixman_image_set_component_alpha(mask, 1);
        }

        // Rounded outwards and clipped to the target, so partly covered edge pixels stay in the
        // rectangle.
        engine::Box area = toScreen.applyToBox({0, 0, static_cast<float>(sw), static_cast<float>(sh)});
        int x0 = std::max(0, static_cast<int>(std::floor(area.x))), y0 = std::max(0, static_cast<int>(std::floor(area.y)));
        int x1 = std::min(width, static_cast<int>(std::ceil(area.right())));
        int y1 = std::min(height, static_cast<int>(std::ceil(area.top())));
        // Nothing lands on the target. The images are released here because the destructor only
        // sees those in items_.
        if (x1 <= x0 || y1 <= y0) {
            pixman_image_unref(source);
            if (mask) pixman_image_unref(mask);
            continue;
        }
        bool upright = toScreen.b == 0 && toScreen.c == 0 && toScreen.a > 0 && toScreen.d > 0;
        // The determinant is the area one texel covers: 10 x 10 texels at double size count 400
        // pixels, including parts beyond the target's edge.
        double covered = std::fabs(static_cast<double>(toScreen.a) * toScreen.d - static_cast<double>(toScreen.b) * toScreen.c) * sw * sh;
        (upright ? uprightPixels_ : turnedPixels_) += covered;
        items_.push_back({source, mask, x0, y0, x1 - x0, y1 - y0});
    }
}

DrawList::~DrawList() {
    // The images borrow their pixels from pixels_ and copies_, which as members are freed only
    // after this body has run.
    for (Item& item : items_) {
        pixman_image_unref(item.source);
        if (item.mask) pixman_image_unref(item.mask);
    }
    if (target_) pixman_image_unref(target_);
}

// Target coordinates are passed as source coordinates too, because each source's transform leads
// from target pixels back to its texels.
void DrawList::draw() {
    std::fill(pixels_.begin(), pixels_.end(), 0xFF000000u);
    for (const Item& item : items_)
        pixman_image_composite32(PIXMAN_OP_OVER, item.source, item.mask, target_, item.x, item.y, item.x, item.y,
                                 item.x, item.y, item.width, item.height);
}

}  // namespace bench
