// The canvas skips what cannot be seen, copies solid runs whole and blends several pixels at a
// time; none of that may change a single byte. Every case is drawn by it and by the plain
// reference canvas (reference_canvas.h), and the frames are compared byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/render/blend.h"
#include "engine/render/software_canvas.h"
#include "tests/engine/reference_canvas.h"
#include "tests/engine/render_fixtures.h"

using namespace engine;
using namespace testing_support;

namespace {

// Colours that differ from texel to texel and channel to channel.
Rgba busy(int x, int y, int alpha) {
    unsigned h = unsigned(x) * 2654435761u ^ unsigned(y) * 40503u;
    h ^= h >> 13;
    return {int(h & 255), int((h >> 8) & 255), int((h >> 16) & 255), alpha};
}

// One picture drawn: the node box is the picture's (or `src`'s) size, anchored at its centre.
struct Call {
    const char* file;
    float x, y;                       // design points
    float scaleX = 1, scaleY = 1, degrees = 0;
    float opacity = 1;
    Rgba tint{255, 255, 255};
    Box src{};                         // empty: the whole picture
};

struct Case {
    const char* name;
    std::vector<Call> calls;
};

class FastCanvas : public DrawingTest {
protected:
    FastCanvas() : DrawingTest({640, 960}) {
        writePng(assets_.file("solid.png"), 37, 23, [](int x, int y) { return busy(x, y, 255); });
        // Rows of clear, solid and mixed stretches, shifted from row to row; the last rows blend throughout.
        writePng(assets_.file("runs.png"), 61, 19, [](int x, int y) {
            const int k = (x + y * 3) % 61;
            const int alpha = y >= 16 ? 40 + x * 3 : k < 7 ? 0 : k < 34 ? 255 : k < 45 ? (k - 33) * 23 : k < 51 ? 0 : 255;
            return busy(x, y, alpha);
        });
        // Every alpha once on each row, rising on one, falling on the other.
        writePng(assets_.file("ramp.png"), 256, 2, [](int x, int y) { return busy(x, y, y ? 255 - x : x); });
        // Clear, solid and mixed texels too short to be runs of their own.
        writePng(assets_.file("speckled.png"), 23, 31, [](int x, int y) {
            const int pick = (x * 7 + y * 5) % 5;
            return busy(x, y, pick == 0 ? 0 : pick < 3 ? 255 : 60 * pick);
        });
        writePng(assets_.file("dot.png"), 1, 1, [](int, int) { return Rgba{200, 100, 50, 128}; });
        writePng(assets_.file("cover.png"), 80, 120, [](int x, int y) { return busy(x, y, 255); });
        writePng(assets_.file("almost.png"), 80, 120, [](int x, int y) { return busy(x, y, x == 41 && y == 77 ? 254 : 255); });
        // Solid inside a clear frame two texels wide.
        writePng(assets_.file("framed.png"), 84, 124, [](int x, int y) {
            return busy(x, y, x < 2 || y < 2 || x >= 82 || y >= 122 ? 0 : 255);
        });
    }

    void drawCalls(Canvas& canvas, const std::vector<Call>& calls) {
        for (const Call& c : calls) {
            Texture* texture = context_->textures.get(c.file);
            ASSERT_TRUE(texture) << c.file;
            Box src = c.src.width > 0 ? c.src : Box(0, 0, float(texture->width()), float(texture->height()));
            const float w = src.width, h = src.height, turn = c.degrees * std::numbers::pi_v<float> / 180;
            Affine world{std::cos(turn) * c.scaleX, -std::sin(turn) * c.scaleX, std::sin(turn) * c.scaleY,
                         std::cos(turn) * c.scaleY, 0, 0};
            world.tx = c.x - (world.a * w + world.c * h) / 2;
            world.ty = c.y - (world.b * w + world.d * h) / 2;
            canvas.picture(texture, src, Box(0, 0, w, h), world, c.opacity, uint8_t(c.tint.r), uint8_t(c.tint.g),
                           uint8_t(c.tint.b));
        }
    }

    // Draws the case both ways into frames of `width` x `height` at a stride with spare bytes, and
    // says where the first byte differs.
    void compare(const Case& c, int width, int height) {
        const size_t stride = size_t(width) * 4 + 12;
        std::vector<uint8_t> fast(stride * height, 0x5A), reference(stride * height, 0x5A);
        ImageView fastFrame{fast.data(), width, height, stride}, referenceFrame{reference.data(), width, height, stride};
        PictureCache pictures;
        SoftwareCanvas canvas(fastFrame, context_->view.design(), pictures);
        drawCalls(canvas, c.calls);
        canvas.finish();
        ReferenceCanvas::clear(referenceFrame);
        ReferenceCanvas plain(referenceFrame, context_->view.design());
        drawCalls(plain, c.calls);
        size_t differing = 0, first = 0;
        for (size_t i = 0; i < fast.size(); ++i)
            if (fast[i] != reference[i] && differing++ == 0) first = i;
        EXPECT_EQ(differing, 0u) << c.name << " at " << width << " x " << height << ": first at x "
                                 << (first % stride) / 4 << ", y " << first / stride << ", byte " << first % 4
                                 << ": " << int(fast[first]) << " instead of " << int(reference[first]);
    }
};

TEST_F(FastCanvas, DrawsEveryByteAsThePlainCanvasDoes) {
    // The frame is 640 x 960 design points; a full-frame picture is cover.png (80 x 120) times 8.
    const std::vector<Case> cases = {
        {"upright at its own size", {{"solid.png", 100, 500}, {"runs.png", 300.5f, 420}, {"ramp.png", 320, 700},
                                     {"speckled.png", 500, 200}, {"runs.png", 303, 425}}},
        {"stretched", {{"runs.png", 320, 480, 2.5f, 1.7f}, {"ramp.png", 330, 470, 1.3f, 9}, {"speckled.png", 200, 300, 3, 3},
                       {"solid.png", 400, 600, 1, 2}}},
        {"clipped at each edge, at its own size",
         {{"runs.png", 10, 480}, {"runs.png", 630, 480}, {"runs.png", 320, 5}, {"runs.png", 320, 955},
          {"ramp.png", 3, 300}, {"ramp.png", 637, 300}}},
        {"clipped at each edge, stretched",
         {{"runs.png", 20, 480, 3, 2}, {"runs.png", 620, 480, 3, 2}, {"speckled.png", 320, 10, 2, 4},
          {"speckled.png", 320, 950, 2, 4}}},
        {"every span length at the left edge",
         {{"ramp.png", 128, 100}, {"ramp.png", 127, 110}, {"ramp.png", 126, 120}, {"ramp.png", 125, 130},
          {"ramp.png", 124, 140}, {"ramp.png", 123, 150}, {"ramp.png", 122, 160}, {"ramp.png", 121, 170},
          {"ramp.png", 120, 180}, {"runs.png", 29, 200}, {"runs.png", 27, 220}, {"runs.png", 25, 240}}},
        {"mirrored", {{"runs.png", 320, 480, -2, 2}, {"ramp.png", 320, 300, 1, -3}, {"solid.png", 100, 100, -1, -1}}},
        {"turned", {{"runs.png", 320, 480, 3, 3, 30}, {"ramp.png", 300, 300, 1, 4, 90}, {"speckled.png", 100, 700, 2, 2, 200},
                    {"solid.png", 600, 900, 2, 2, 45}}},
        {"faded", {{"runs.png", 320, 480, 1, 1, 0, 0.5f}, {"ramp.png", 320, 300, 2, 5, 0, 0.3f},
                   {"solid.png", 200, 200, 1, 1, 10, 0.8f}, {"speckled.png", 630, 480, 1, 1, 0, 0.6f}}},
        {"tinted", {{"runs.png", 320, 480, 2, 2, 0, 1, {255, 228, 120}}, {"ramp.png", 320, 300, 1, 3, 0, 0.4f, {20, 200, 90}},
                    {"solid.png", 100, 100, 1, 1, 15, 1, {0, 0, 0}}}},
        {"a one-pixel picture", {{"dot.png", 100.3f, 100.6f}, {"dot.png", 320, 480, 70, 40}, {"dot.png", 500, 500, 9, 9, 30},
                                 {"dot.png", 200, 800, 5, 5, 0, 0.5f, {10, 250, 250}}}},
        {"part of a picture, and a part reaching past it",
         {{"runs.png", 320, 480, 2, 2, 0, 1, {}, Box(3, 2, 40, 11)}, {"runs.png", 100, 300, 1, 1, 0, 1, {}, Box(20, 5, 90, 30)},
          {"ramp.png", 400, 700, 1, 1, 20, 1, {}, Box(100, 0, 100, 2)}}},
        {"a cover over other pictures",
         {{"runs.png", 320, 480, 2.5f, 1.7f}, {"speckled.png", 100, 100, 2, 2, 30}, {"cover.png", 320, 480, 8, 8},
          {"ramp.png", 320, 480, 2, 6}, {"runs.png", 200, 200, 1, 1, 0, 0.5f}}},
        {"a cover larger than the frame", {{"runs.png", 320, 480, 3, 3}, {"cover.png", 330, 470, 9, 9}, {"ramp.png", 320, 480}}},
        {"a cover with one texel of alpha 254", {{"runs.png", 320, 480, 2.5f, 1.7f}, {"almost.png", 320, 480, 8, 8},
                                                 {"ramp.png", 320, 480}}},
        {"a cover that does not reach the edge", {{"runs.png", 320, 480, 9, 9}, {"cover.png", 320.5f, 480, 7.99f, 8},
                                                  {"cover.png", 320, 481, 8, 8}, {"ramp.png", 320, 480}}},
        {"a cover that is faded, turned or tinted",
         {{"runs.png", 320, 480, 9, 9}, {"cover.png", 320, 480, 8, 8, 0, 0.99f}, {"cover.png", 320, 480, 9, 9, 1},
          {"cover.png", 320, 480, 8, 8, 0, 1, {254, 255, 255}}, {"cover.png", 320, 480, 8, -8}}},
        {"the solid inside of a framed picture as a cover, and the whole picture",
         {{"runs.png", 320, 480, 9, 9}, {"framed.png", 320, 480, 8, 8, 0, 1, {}, Box(2, 2, 80, 120)}, {"ramp.png", 320, 480},
          {"framed.png", 320, 480, 8, 8}}},
        {"two covers", {{"cover.png", 320, 480, 8, 8}, {"runs.png", 320, 480, 3, 3}, {"almost.png", 320, 480, 8, 8},
                        {"cover.png", 320, 480, 8.5f, 8}, {"speckled.png", 320, 480, 4, 4}}},
        {"nothing drawn", {}},
    };
    // The design's own size, a size that stretches every picture by an odd factor, and a large one.
    for (const Case& c : cases)
        for (Extent size : {Extent{640, 960}, Extent{333, 517}, Extent{1080, 1920}})
            compare(c, int(size.width), int(size.height));
}

// The row blends against the one-pixel formulas for every texel alpha and colour over a spread of
// pixels, at every alignment and tail length the vector paths have.
TEST(BlendRows, MatchTheOnePixelFormulas) {
    std::vector<uint8_t> texels, pixels;
    for (unsigned turn : {0u, 101u, 202u})
        for (unsigned a = 0; a < 256; ++a)
            for (unsigned s = 0; s < 256; ++s) {
                texels.insert(texels.end(), {uint8_t(s), uint8_t(255 - s), uint8_t(s * 7), uint8_t(a)});
                const unsigned d = (s * 31 + a * 17 + turn) & 255;
                pixels.insert(pixels.end(), {uint8_t(d), uint8_t(255 - d), uint8_t(d ^ 0x5A), uint8_t(d * 3)});
            }
    const size_t count = texels.size() / 4;
    struct Faded { uint8_t alpha, r, g, b; };
    const Faded fades[] = {{255, 255, 255, 255}, {128, 255, 255, 255}, {1, 255, 255, 255}, {255, 255, 228, 120},
                           {77, 0, 128, 255}, {254, 254, 1, 0}};
    for (size_t offset : {size_t(0), size_t(1), size_t(3), size_t(5), size_t(7)}) {
        const size_t n = count - offset * 3;   // a different tail each time
        for (bool exact : {true, false}) {
            std::vector<uint8_t> fast(pixels.begin() + offset * 4, pixels.begin() + (offset + n) * 4), plain = fast;
            blendRow(exact ? Rounding::Exact : Rounding::Shifted, fast.data(), texels.data() + offset * 4, n);
            for (size_t i = 0; i < n; ++i) referenceBlend(&plain[i * 4], &texels[(offset + i) * 4], exact);
            EXPECT_EQ(fast, plain) << (exact ? "exact" : "shifted") << ", offset " << offset;
        }
        for (const Faded& f : fades) {
            std::vector<uint8_t> fast(pixels.begin() + offset * 4, pixels.begin() + (offset + n) * 4), plain = fast;
            blendFadedRow(fast.data(), texels.data() + offset * 4, n, f.alpha, f.r, f.g, f.b);
            for (size_t i = 0; i < n; ++i) referenceFaded(&plain[i * 4], &texels[(offset + i) * 4], f.alpha, f.r, f.g, f.b);
            EXPECT_EQ(fast, plain) << "faded " << int(f.alpha) << " tinted " << int(f.r) << "," << int(f.g) << ","
                                   << int(f.b) << ", offset " << offset;
        }
    }
}

}  // namespace
