// The stage: scene replacement order, releasing the old scene, the frame loop, ending, and the
// observable services of the context (open-URL and exit).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/nodes/scene.h"
#include "stage_fixture.h"
#include "tests/drive/driver.h"

using namespace engine;
using testing_support::LoggingLayer;
using testing_support::quietOptions;
using testing_support::sceneWith;

namespace {

using Log = std::vector<std::string>;

// Each test starts with a scene holding a LoggingLayer called Old already running and one frame
// counted, so frame() is 1 and stage time is a thirtieth of a second. Tests queue work on
// context.stage, move time on through drive, then compare the lifecycle steps in log or the trace
// events in drive.events. Both records are emptied at the end of the constructor, so a test finds
// there only what happened after it began.
class StageTest : public ::testing::Test {
protected:
    StageTest() : context(quietOptions()), drive(context) {
        context.stage.runFirst(sceneWith(LoggingLayer::make("Old", &log)));
        drive.frames(1);
        log.clear();
        drive.events.clear();
    }
    long frame() const { return context.stage.frames(); }
    // Lifecycle steps and frame marks, in the order they happened.
    void note(const std::string& what) { log.push_back(what); }

    // Declared before context so that it is destroyed after it: a layer released while the context
    // goes down still writes its last step through a raw pointer to this vector.
    Log log;
    Context context;
    drive::Driver drive;
};

TEST_F(StageTest, FirstSceneEntersAtOnceAndIsReported) {
    Log first;
    Context fresh(quietOptions());
    // Subscribed before runFirst, because the scene is reported during that call. The name
    // expected below is the one LoggingLayer returns from className(), not a name of the plain
    // scene around it.
    drive::EventLog events(fresh.trace);
    fresh.stage.runFirst(sceneWith(LoggingLayer::make("Policy", &first)));
    EXPECT_EQ(first, (Log{"Policy.enter", "Policy.entered"}));
    EXPECT_EQ(events.texts("scene", "name"), (std::vector<std::string>{"Policy"}));
}

TEST_F(StageTest, ReplacementWithoutFadeRunsAllStepsAtTheStartOfTheNextFrame) {
    context.stage.replace(sceneWith(LoggingLayer::make("New", &log)), 0);
    EXPECT_TRUE(log.empty()) << "deferred to the next frame";
    drive.frames(1);
    // The order is the point: the new layer enters before the old one exits, and the old one is
    // already released when the new one gets its entered step, all within a single frame.
    EXPECT_EQ(log, (Log{"New.enter", "Old.exit", "Old.cleanup", "Old.released", "New.entered"}));
    EXPECT_EQ(drive.events.texts("scene", "name"), (std::vector<std::string>{"New"}));
}

TEST_F(StageTest, ReplacementWithAFadeFinishesWhenTheFadeHasRun) {
    Scene* incoming = sceneWith(LoggingLayer::make("New", &log));
    context.stage.replace(incoming, 0.5);
    // The frame that will pick up the replacement: frame() is 1 here, so start is 2.
    long start = frame() + 1;
    drive.frames(1);
    EXPECT_EQ(log, (Log{"New.enter"}));
    EXPECT_EQ(context.stage.running(), incoming) << "the new scene runs during the fade";
    ASSERT_NE(context.stage.leaving(), nullptr);
    EXPECT_EQ(drive.events.texts("scene", "name"), (std::vector<std::string>{"New"}));

    while (log.size() == 1 && frame() < start + 100) drive.frames(1);
    // At 30 frames a second, 0.5 s takes 15 frames, so the fade ends on frame 17. The loop above
    // stops once a second step is logged; its limit of 100 frames makes a fade that never ends
    // fail here instead of hanging.
    EXPECT_EQ(frame(), start + 15) << "0.5 s of fade";
    EXPECT_EQ(log, (Log{"New.enter", "Old.exit", "Old.cleanup", "Old.released", "New.entered"}));
    EXPECT_EQ(context.stage.leaving(), nullptr);
}

TEST_F(StageTest, OnlyTheIncomingSceneAdvancesDuringTheFade) {
    int oldTicks = 0, newTicks = 0;
    context.stage.running()->run(forever(call([&] { ++oldTicks; })));
    Scene* incoming = sceneWith(Layer::make());
    incoming->run(forever(call([&] { ++newTicks; })));
    context.stage.replace(incoming, 1);
    drive.frames(10);
    // Zero, not one: the swap comes at the start of the first frame, before the old scene's
    // actions could advance, while the new scene gets all 10 frames.
    EXPECT_EQ(oldTicks, 0);
    EXPECT_EQ(newTicks, 10);
}

TEST_F(StageTest, LeavingASceneCancelsItsCallsAndReleasesEveryNode) {
    drive.frames(1);
    long baseline = Node::liveCount();   // the running scene and its layer: 2
    int fired = 0;
    {
        Layer* screen = LoggingLayer::make("Busy", &log);
        Scene* busy = sceneWith(screen);
        for (int i = 0; i < 10; ++i) {
            Node* child = Node::make();
            // A second level of nodes, so the count below also shows that release reaches
            // grandchildren.
            child->add(Node::make());
            screen->add(child);
            child->run(chain(wait(2), call([&] { ++fired; })));
        }
        screen->run(chain(wait(1), call([&] { ++fired; })));
        context.stage.replace(busy, 0);
    }
    // Ten frames are a third of a second, so the busy scene is replaced while its waits of 1 s and
    // 2 s are still pending.
    drive.frames(10);
    // The old scene has gone; the busy one holds its scene, layer, 10 children and 10 grandchildren.
    EXPECT_EQ(Node::liveCount(), baseline - 2 + 22);

    context.stage.replace(sceneWith(Layer::make()), 0);
    drive.frames(1);
    EXPECT_EQ(Node::liveCount(), baseline) << "the old scene went with all its children";
    // Runs past both deadlines, so a call that had outlived its scene would have raised fired by
    // now.
    drive.wait(3);
    EXPECT_EQ(fired, 0) << "no call fires into a released scene";
}

TEST_F(StageTest, AReplacementAskedForByAHandlerWaitsForTheNextFrame) {
    std::vector<long> enteredOn;
    Scene* next = sceneWith(LoggingLayer::make("Next", &log));
    // The scene belongs to no running tree until the handler passes it to the stage, so this hold
    // keeps it alive through the frames before that.
    Held<Scene> keep(next);
    context.stage.running()->run(chain(wait(0.1), call([&] { context.stage.replace(next, 0); })));
    // A wait of 0.1 s is 3 frames, so the handler runs in the last of these and its request is
    // still only queued when they end.
    drive.frames(3);
    EXPECT_EQ(context.stage.incoming(), next);
    EXPECT_TRUE(log.empty());
    drive.frames(1);
    EXPECT_EQ(context.stage.running(), next);
    EXPECT_EQ(log.front(), "Next.enter");
}

TEST_F(StageTest, StoppedLoopFreezesTimeAndActions) {
    std::vector<long> fired;
    context.stage.running()->run(chain(wait(1), call([&] { fired.push_back(frame()); })));
    drive.frames(15);
    double time = context.stage.time();
    context.stage.stopLoop();
    drive.frames(100);
    EXPECT_EQ(context.stage.time(), time);
    // One frame from the constructor plus 15 here; the 100 asked for while the loop was stopped
    // add nothing.
    EXPECT_EQ(frame(), 16);
    EXPECT_TRUE(fired.empty());
    context.stage.startLoop();
    drive.frames(15);
    // The wait of 1 s needs 30 running frames: 15 before the stop and 15 after it. Counted from
    // frame 1, that gives 31.
    EXPECT_EQ(fired, (std::vector<long>{31})) << "the chain resumes where it stopped";
}

TEST_F(StageTest, EndingStopsTheFramesAndIsReported) {
    // Starts at a value other than the status passed, so that 0 below proves the hook was called.
    int exitedWith = -1;
    context.onExit = [&](int status) { exitedWith = status; };
    context.exitProgram(0);
    EXPECT_TRUE(context.stage.ended());
    EXPECT_EQ(context.stage.exitStatus(), 0);
    EXPECT_EQ(exitedWith, 0);
    const Event* exit = drive.events.find("exit", "status", "0");
    ASSERT_NE(exit, nullptr);
    // The time is that of the single frame run by the constructor, 1/30 s to three decimals, and
    // the status is written as a number, without quotes.
    EXPECT_EQ(exit->json(), "{\"t\":0.033,\"ev\":\"exit\",\"status\":0}");
    long before = frame();
    drive.frames(5);
    EXPECT_EQ(frame(), before);
}

TEST_F(StageTest, OpeningAUrlIsReportedAndHandedToTheRunner) {
    std::string opened;
    context.onOpenUrl = [&](const std::string& url) { opened = url; };
    context.openUrl("https://example.org/privacy");
    EXPECT_EQ(opened, "https://example.org/privacy");
    EXPECT_EQ(drive.events.texts("url", "url"), (std::vector<std::string>{"https://example.org/privacy"}));
}

TEST(Context, EachContextIsCurrentWhileItLivesWithItsOwnWritableFolder) {
    EXPECT_FALSE(hasContext());
    std::string folder;
    {
        Context outer(quietOptions());
        EXPECT_EQ(&get(), &outer);
        folder = outer.files.writableDir();
        EXPECT_FALSE(folder.empty());
        // The file name is appended directly, so the folder string has to end with its own
        // separator.
        EXPECT_EQ(outer.store.path(), folder + "store.sqlite");
        {
            Context inner(quietOptions());
            EXPECT_EQ(&get(), &inner);
            EXPECT_NE(inner.files.writableDir(), folder);
        }
        // Destroying the inner context makes the outer one current again.
        EXPECT_EQ(&get(), &outer);
        outer.installView("bobbinfair");
        EXPECT_TRUE(outer.hasView());
        EXPECT_EQ(outer.view.windowName(), "bobbinfair");
    }
    EXPECT_FALSE(hasContext());
}

// Contexts need not go in the reverse order of their making: a node keeps the context it was made
// in, so its listeners leave that context's router even while another is current, and the current
// one is always a live context.
TEST(Context, OneThatGoesFirstEndsItsOwnNodesAndLeavesTheLaterOneCurrent) {
    auto first = std::make_unique<Context>(quietOptions());
    Node* node = Node::make();
    // Keeps the node alive beyond the release pool until the explicit release below, which must
    // come while the second context is current.
    node->hold();
    first->input.addTouch(TouchListener::make(), node);
    auto second = std::make_unique<Context>(quietOptions());
    // Not tied to the node, so this listener must still be counted after the node has gone.
    second->input.addTouch(TouchListener::make(), 0);

    node->release();
    first->stage.frame();   // the release pool lets the node go
    EXPECT_EQ(first->input.listenerCount(), 0u);
    EXPECT_EQ(second->input.listenerCount(), 1u);

    // The older context goes while the newer is current, which must leave get() unchanged.
    first.reset();
    EXPECT_EQ(&get(), second.get());
    second.reset();
    EXPECT_FALSE(hasContext());
}

TEST(Context, TheTraceClockIsStageTime) {
    Context context(quietOptions());
    drive::Driver drive(context);
    drive.wait(1.5);
    context.openUrl("x");
    // No scene was started and no onOpenUrl hook is set: the clock still advances with the frames,
    // and the event is still reported.
    EXPECT_EQ(drive.events.events("url").at(0).json(), "{\"t\":1.500,\"ev\":\"url\",\"url\":\"x\"}");
}

}  // namespace
