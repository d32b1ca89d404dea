// The bar progress indicator shows the part of its picture that the percentage covers.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/nodes/progress_bar.h"
#include "engine/render/renderer.h"
#include "tests/engine/render_fixtures.h"
#include "tests/engine/service_fixtures.h"

using namespace engine;

namespace {

// Stands in for the renderer and keeps just the two boxes of each picture call; transform, opacity
// and tint are ignored.
struct RecordingCanvas : Canvas {
    std::vector<std::pair<Box, Box>> pictures;  // source, destination
    void picture(Texture*, const Box& src, const Box& dst, const Affine&, float, uint8_t, uint8_t,
                 uint8_t) override {
        pictures.push_back({src, dst});
    }
};

void expectBox(const Box& got, const Box& want, const char* what) {
    EXPECT_FLOAT_EQ(got.x, want.x) << what;
    EXPECT_FLOAT_EQ(got.y, want.y) << what;
    EXPECT_FLOAT_EQ(got.width, want.width) << what;
    EXPECT_FLOAT_EQ(got.height, want.height) << what;
}

// The picture is 200 by 40 texels and the sprite 100 by 20 points, so a bar that mixed up the two
// sizes would fail on each row.
TEST(ProgressBarTest, ClipsThePictureAlongTheRateAxisFromTheMidpoint) {
    testing_support::TempFolder assets;
    testing_support::writeSolidPng(assets.file("bar.png"), 200, 40, {0, 255, 0});
    Options options;
    options.assetRoots = {assets.path()};
    options.silentErrors = true;
    Context ctx(options);
    Held<Sprite> source(Sprite::make("bar.png"));
    source->setSize({100, 20});  // the bar copies the sprite's size, not the picture's
    source->setAnchor({0, 0});

    // Source boxes are texture pixels from the top; destinations node points from the bottom.
    struct Case { const char* what; Point midpoint, rate; float percent; Box src, dst; };
    // A quarter from the right covers 50 of 200 texels, starting at 150, and 25 of 100 points,
    // starting at 75. For 40 % from the bottom, 16 of 40 rows are shown; source rows count from
    // the top, so they start at 24, while the destination starts at 0. The axis whose rate is 0
    // keeps its full length.
    const Case cases[] = {
        {"from the left, a quarter", {0, 0.5f}, {1, 0}, 25, {0, 0, 50, 40}, {0, 0, 25, 20}},
        {"from the right, a quarter", {1, 0.5f}, {1, 0}, 25, {150, 0, 50, 40}, {75, 0, 25, 20}},
        {"from the middle, half", {0.5f, 0.5f}, {1, 0}, 50, {50, 0, 100, 40}, {25, 0, 50, 20}},
        {"from the bottom, 40 %", {0.5f, 0}, {0, 1}, 40, {0, 24, 200, 16}, {0, 0, 100, 8}},
        {"full", {0, 0.5f}, {1, 0}, 100, {0, 0, 200, 40}, {0, 0, 100, 20}},
        {"over 100 is full", {0, 0.5f}, {1, 0}, 250, {0, 0, 200, 40}, {0, 0, 100, 20}},
    };
    for (const Case& c : cases) {
        ProgressBar* bar = ProgressBar::make(source.get());
        EXPECT_EQ(bar->picture(), "bar.png");
        EXPECT_EQ(bar->anchor(), Point(0, 0));
        bar->setMidpoint(c.midpoint);
        bar->setRate(c.rate);
        bar->setPercent(c.percent);
        RecordingCanvas canvas;
        bar->draw(canvas, Affine::identity(), 1);
        // Must stop the test here, as the next lines index the first entry.
        ASSERT_EQ(canvas.pictures.size(), 1u) << c.what;
        expectBox(canvas.pictures[0].first, c.src, c.what);
        expectBox(canvas.pictures[0].second, c.dst, c.what);
    }

    // At 0 % no call may reach the canvas at all, not even one with an empty box.
    ProgressBar* empty = ProgressBar::make(source.get());  // starts at 0 %
    RecordingCanvas canvas;
    empty->draw(canvas, Affine::identity(), 1);
    EXPECT_TRUE(canvas.pictures.empty());
}

}  // namespace
