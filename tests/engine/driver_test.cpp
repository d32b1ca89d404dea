// The driver: touches given in design points reach listeners in design points, one frame per step.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/nodes/scene.h"
#include "stage_fixture.h"
#include "tests/drive/driver.h"

using namespace engine;

namespace {

// Covers the conversion in both directions and the frame timing in one log. Design x 100 is window
// x 50 here, and the listener has to read 100 again.
TEST(Driver, TouchesGoThroughTheWindowAndBackIntoDesignPoints) {
    Options options = testing_support::quietOptions();
    options.windowPixels = {320, 480};   // half the design size: exact fit scales both axes
    Context context(options);
    drive::Driver drive(context);
    Layer* layer = Layer::make();
    context.stage.runFirst(testing_support::sceneWith(layer));

    std::vector<std::string> seen;
    // Rounds to whole points, so a tiny float error from the two conversions cannot fail the
    // string comparison, and stamps each event with the frame count at its delivery.
    auto note = [&](const char* phase, const Touch& t) {
        seen.push_back(std::string(phase) + " " + std::to_string(static_cast<int>(std::lround(t.location.x))) +
                       "," + std::to_string(static_cast<int>(std::lround(t.location.y))) + " @" +
                       std::to_string(context.stage.frames()));
    };
    auto* listener = TouchListener::make();
    listener->began = [&](const Touch& t) { note("began", t); return true; };
    listener->moved = [&](const Touch& t) { note("moved", t); };
    listener->ended = [&](const Touch& t) { note("ended", t); };
    context.input.addTouch(listener, layer);

    drive.tap({100, 200});
    // Two steps split the way in half: 10,900 goes to 20,800, then to 30,700. The release repeats
    // the last position one frame later.
    drive.drag({10, 900}, {30, 700}, 2);
    EXPECT_EQ(seen, (std::vector<std::string>{"began 100,200 @0", "ended 100,200 @1", "began 10,900 @2",
                                              "moved 20,800 @3", "moved 30,700 @4", "ended 30,700 @5"}));
}

// The expected counts follow from 30 frames a second: 0.51 s is 15.3 frames and runs 16, 1.67 s is
// 50.1 and runs 51, and zero runs none.
TEST(Driver, WaitsRoundUpToWholeFrames) {
    Context context(testing_support::quietOptions());
    drive::Driver drive(context);
    struct Case { double seconds; long frames; };
    for (Case c : {Case{0.5, 15}, Case{0.51, 16}, Case{1.67, 51}, Case{0, 0}}) {
        long before = context.stage.frames();
        drive.wait(c.seconds);
        EXPECT_EQ(context.stage.frames() - before, c.frames) << c.seconds << " s";
    }
}

}  // namespace
