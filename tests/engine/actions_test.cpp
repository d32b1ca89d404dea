// Actions at the fixed 1/30 s step: exact firing frames, tweens, composites and cancelling.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/actions/action.h"
#include "engine/nodes/progress_bar.h"
#include "engine/nodes/sprite.h"
#include "stage_fixture.h"

using namespace engine;
using testing_support::StageCase;

namespace {

// Tolerance for values read in the middle of a tween. End values are mostly compared exactly,
// since a finished tween must land on its target.
constexpr float Near = 1e-3f;

class ActionsTest : public StageCase {
protected:
    // A call that notes the frame it fired on.
    Action* mark() {
        // The frame number is absolute, so a test that starts later has to subtract its own
        // starting frame.
        return call([this] { fired.push_back(frame()); });
    }
    std::vector<long> fired;
};

TEST_F(ActionsTest, WaitsAndCallsFireOnTheFirstFrameTheirDelayHasElapsed) {
    // At 30 frames a second, 4 s ends on frame 120 and the next 0.5 s adds 15, giving 135.
    layer->run(chain(wait(4), mark(), wait(0.5), mark()));
    drive.frames(200);
    EXPECT_EQ(fired, (std::vector<long>{120, 135}));
}

TEST_F(ActionsTest, LongChainsCarryLeftoverTimeAndNeverDrift) {
    struct Case {
        const char* what;
        std::vector<double> waits;
        std::vector<long> frames;
    };
    // In the second row 1.67 s is 50.1 frames, so the call fires on 51. The sum with 3.33 s is 5
    // s, frame 150, and 3.3 s more makes 249. Rounding each wait up by itself would give 151 and
    // 250 instead.
    const Case cases[] = {
        {"whole frames", {4, 0.5, 1, 0.5}, {120, 135, 165, 180}},
        {"between frames: leftovers carried", {1.67, 3.33, 3.3}, {51, 150, 249}},
        {"zero waits fire in the same frame", {0.1, 0, 0}, {3, 3, 3}},
        {"many short steps", std::vector<double>(60, 0.25), {}},
    };
    for (const Case& c : cases) {
        fired.clear();
        std::vector<Action*> steps;
        for (double w : c.waits) {
            steps.push_back(wait(w));
            steps.push_back(mark());
        }
        long start = frame();
        layer->run(chain(steps));
        // Long enough for the longest row: 60 waits of 0.25 s take 15 s, or 450 frames.
        drive.frames(500);
        std::vector<long> relative;
        for (long f : fired) relative.push_back(f - start);
        std::vector<long> want = c.frames;
        if (want.empty()) {
            double total = 0;
            // The expected frames come from the running total, not from single waits. A step is
            // 7.5 frames and lround takes halves upward here, so the list starts 8, 15, 23, each
            // the first frame on which the time has elapsed.
            for (double w : c.waits) want.push_back(std::lround((total += w) * 30));
        }
        EXPECT_EQ(relative, want) << c.what;
    }
}

TEST_F(ActionsTest, ActionsRunDuringAFrameStartCountingOnTheNextOne) {
    // The outer call fires on frame 30 and the inner wait takes 15 more. If the new chain also
    // counted frame 30 itself, it would fire on 44.
    layer->run(chain(wait(1), call([this] { layer->run(chain(wait(0.5), mark())); })));
    drive.frames(100);
    EXPECT_EQ(fired, (std::vector<long>{45}));
}

TEST_F(ActionsTest, ForeverRepeatsWithTheTimeCarriedOver) {
    layer->run(forever(chain(wait(0.1), mark())));
    drive.frames(90);
    // A round of 0.1 s is 3 frames, so 90 frames hold 30 rounds with the last on frame 90.
    ASSERT_EQ(fired.size(), 30u);
    EXPECT_EQ(fired.back(), 90);
    fired.clear();
    layer->run(forever(mark()));   // a round that takes no time repeats once a frame
    drive.frames(3);
    EXPECT_EQ(fired.size(), 3u + 1u) << "the 0.1 s loop fired once more meanwhile";
}

TEST_F(ActionsTest, TweensMoveLinearlyAndEndExactly) {
    Node* node = Node::make();
    layer->add(node);
    node->setPosition(10, 20);
    node->setOpacity(255);
    node->run(glideTo(1, {40, 80}));
    node->run(growTo(0.5, 3));
    node->run(opacityTo(1, 55));
    // Half of the one-second tweens: x is 10 + 30 / 2 = 25, y is 20 + 60 / 2 = 50 and opacity is
    // 255 - 200 / 2 = 155. The half-second growth is already complete.
    drive.frames(15);
    EXPECT_NEAR(node->position().x, 25, Near);
    EXPECT_NEAR(node->position().y, 50, Near);
    EXPECT_NEAR(node->scaleX(), 3, Near);
    EXPECT_EQ(node->opacity(), 155);
    drive.frames(15);
    EXPECT_EQ(node->position(), Point(40, 80));
    EXPECT_EQ(node->opacity(), 55);
    EXPECT_EQ(node->actionCount(), 0u) << "finished actions are let go";

    // With a third argument the two axes get different targets.
    node->run(growTo(1, 2, 0.5f));
    drive.wait(1);
    EXPECT_EQ(node->scaleX(), 2);
    EXPECT_EQ(node->scaleY(), 0.5f);
}

TEST_F(ActionsTest, SmoothEasesInAndOutOverTheSameDuration) {
    Node* node = Node::make();
    layer->add(node);
    node->run(smooth(glideTo(1, {100, 0})));
    std::vector<float> xs;
    for (int i = 0; i < 30; ++i) {
        drive.frames(1);
        // Entry i is the position after i + 1 frames: xs[14] is half time, while xs[2] and xs[26]
        // lie 3 frames from the start and the end, so symmetric easing makes them add up to 100.
        xs.push_back(node->position().x);
    }
    EXPECT_NEAR(xs[14], 50, Near) << "half way at half time";
    EXPECT_LT(xs[2], 10 * 3.0f / 30) << "slower than linear at the start";
    EXPECT_NEAR(xs[2] + xs[26], 100, Near) << "symmetric";
    EXPECT_EQ(xs.back(), 100);
}

TEST_F(ActionsTest, TogetherEndsWithItsLongestTrack) {
    Node* node = Node::make();
    layer->add(node);
    node->run(chain(together(glideTo(0.5, {10, 0}), growTo(1, 2)), mark()));
    // One frame before the longer track ends. The glide finished at frame 15 and holds its x of
    // 10, but the chain has not moved on to the mark.
    drive.frames(29);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(node->position().x, 10);
    drive.frames(1);
    EXPECT_EQ(fired, (std::vector<long>{30}));
}

TEST_F(ActionsTest, FillToDrivesAProgressBar) {
    ProgressBar* bar = ProgressBar::make(Sprite::make(""));
    layer->add(bar);
    bar->run(fillTo(1, 0, 100));
    drive.frames(15);
    EXPECT_NEAR(bar->percent(), 50, Near);
    drive.frames(15);
    EXPECT_EQ(bar->percent(), 100);
}

TEST_F(ActionsTest, StoppingCancelsEveryPendingStep) {
    layer->run(chain(wait(1), mark(), wait(1), mark()));
    // The stop comes on frame 15 from inside an action of the same layer, so the list of actions
    // is emptied while it is being stepped.
    layer->run(chain(wait(0.5), call([this] { layer->stopActions(); }), mark()));
    drive.frames(100);
    EXPECT_TRUE(fired.empty()) << "neither the other chain nor the rest of the stopping one fires";
    EXPECT_EQ(layer->actionCount(), 0u);

    Action* first = layer->run(chain(wait(0.5), mark()));
    layer->run(chain(wait(0.5), mark()));
    // Both chains are alike, so the pointer returned by run is what tells them apart; the second
    // one still fires.
    layer->stopAction(first);
    drive.frames(30);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(ActionsTest, ActionsOfANodeOutsideTheRunningSceneWait) {
    Node* loose = Node::make();
    // The node has no parent yet, so this handle keeps it alive until the layer takes it.
    Held<Node> keep(loose);
    loose->run(chain(wait(0.1), mark()));
    drive.frames(30);
    EXPECT_TRUE(fired.empty());
    layer->add(loose);
    drive.frames(3);
    // The first 30 frames do not count towards the wait; its 3 frames begin once the node is in
    // the scene, giving 33.
    EXPECT_EQ(fired, (std::vector<long>{33}));
}

TEST_F(ActionsTest, MisusedFactoriesReportAndStayHarmless) {
    Node* node = Node::make();
    layer->add(node);
    node->run(fillTo(1, 0, 100));                 // not a progress bar
    Action* notEased = smooth(call([] {}));       // nothing to ease: given back as it is
    node->run(notEased);
    EXPECT_EQ(node->run(nullptr), nullptr);
    // Runs past the one-second fill, so an error repeated on each frame would push the count above
    // three. The expected three match the fill on a plain node, the easing of a call and the null
    // action.
    drive.frames(40);
    EXPECT_EQ(drive.events.count("error"), 3u);
}

}  // namespace
