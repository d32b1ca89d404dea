// Exact fit: window pixels (origin top left) map onto the 640 x 960 design area (origin bottom left).
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/nodes/scene.h"

using namespace engine;

namespace {

// The y axis is flipped as well as scaled. For the tall phone, x is 270 * 640 / 1080 = 160 and y
// is (2160 - 1620) * 960 / 2160 = 240.
TEST(ViewTest, ExactFitStretchesEachAxisOnItsOwn) {
    struct Case { const char* what; Extent window; Point pixel; Point design; };
    const Case cases[] = {
        {"same aspect, smaller: centre", {480, 720}, {240, 360}, {320, 480}},
        {"same aspect, smaller: top left corner", {480, 720}, {0, 0}, {0, 960}},
        {"same aspect, smaller: bottom right corner", {480, 720}, {480, 720}, {640, 0}},
        {"wider than the design: x squeezed", {1280, 960}, {640, 240}, {320, 720}},
        {"tall phone: y squeezed", {1080, 2160}, {270, 1620}, {160, 240}},
    };
    Trace trace;
    for (const Case& c : cases) {
        View view(trace, "test", c.window);
        view.setDesign({640, 960});
        const Point d = view.toDesign(c.pixel);
        EXPECT_FLOAT_EQ(d.x, c.design.x) << c.what;
        EXPECT_FLOAT_EQ(d.y, c.design.y) << c.what;
        // The way back must undo both the scaling and the flip, so each row is checked in both
        // directions.
        const Point back = view.toWindow(c.design);
        EXPECT_FLOAT_EQ(back.x, c.pixel.x) << c.what;
        EXPECT_FLOAT_EQ(back.y, c.pixel.y) << c.what;
        // Scales are window pixels per design point, one per axis: the tall phone has 1080 / 640 =
        // 1.6875 across and 2160 / 960 = 2.25 up.
        EXPECT_FLOAT_EQ(view.scaleX(), c.window.width / 640) << c.what;
        EXPECT_FLOAT_EQ(view.scaleY(), c.window.height / 960) << c.what;
    }
}

TEST(ViewTest, TouchOnA480By720WindowArrivesInDesignPoints) {
    Options options;
    options.windowPixels = {480, 720};
    options.silentErrors = true;
    Context ctx(options);
    Scene* scene = Scene::make();
    Layer* layer = Layer::make();
    scene->add(layer);
    ctx.stage.runFirst(scene);
    // Starts at a point the expected touch cannot give, so a listener that is never called fails
    // the checks.
    Point seen(-1, -1);
    auto* listener = TouchListener::make();
    listener->began = [&](const Touch& t) { seen = t.location; return true; };
    ctx.input.addTouch(listener, layer);

    ctx.input.touchBegan(1, {120, 180});   // a quarter in from the left and from the top
    // 120 * 640 / 480 = 160, and from the bottom (720 - 180) * 960 / 720 = 720.
    EXPECT_FLOAT_EQ(seen.x, 160);
    EXPECT_FLOAT_EQ(seen.y, 720);
}

TEST(ViewTest, SizesThatWouldDivideByZeroAreRefused) {
    Options options;
    options.silentErrors = true;
    Context ctx(options);
    int errors = 0;
    // Adds 1 for an error event and 0 for others. Subscribed before the view is made, so an error
    // from its construction would count too.
    ctx.trace.subscribe([&](const Event& e) { errors += e.ev == "error"; });
    View view(ctx.trace, "test", {480, 720});
    view.setDesign({0, 960});
    view.setWindowPixels({480, 0});
    EXPECT_EQ(errors, 2);
    // No valid design was ever set here, so this is the size the view started with; a refused call
    // leaves both sizes as they were.
    EXPECT_EQ(view.design(), Extent(640, 960));
    EXPECT_EQ(view.windowPixels(), Extent(480, 720));
}

}  // namespace
