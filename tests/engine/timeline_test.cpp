// Layout timelines: keyframe sampling, playing once or looping, pausing, going to a frame, binding
// by path, and what reaches the trace.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/actions/action.h"
#include "engine/layouts/layout.h"
#include "engine/nodes/sprite.h"
#include "tests/engine/layout_fixtures.h"

using engine::Node;
using engine::Timeline;
using testing_support::LayoutWorld;

namespace {

// One layout frame per game frame (30 per second), so frame counts read directly.
const char* const AnimLayout = R"({
  "frameRate": 30,
  "root": { "name": "root", "children": [
      { "name": "box" },
      { "name": "pic", "type": "sprite", "picture": "a.png" } ] },
  "animations": [ {"name": "move", "from": 0, "to": 10}, {"name": "spin", "from": 20, "to": 30},
                  {"name": "panel", "from": 4000, "to": 4400} ],
  "tracks": [
    {"path": "box", "property": "position", "keys": [ {"frame": 10, "value": [100, 200]},
                                                      {"frame": 0, "value": [0, 0]} ]},
    {"path": "box", "property": "scale", "keys": [ {"frame": 0, "value": 1, "ease": true},
                                                   {"frame": 10, "value": [3, 3]} ]},
    {"path": "box", "property": "rotation", "keys": [ {"frame": 20, "value": 0}, {"frame": 30, "value": 90} ]},
    {"path": "box", "property": "opacity", "keys": [ {"frame": 0, "value": 255}, {"frame": 10, "value": 0} ]},
    {"path": "box", "property": "visible", "keys": [ {"frame": 0, "value": true}, {"frame": 4, "value": false} ]},
    {"path": "pic", "property": "picture", "keys": [ {"frame": 0, "value": "a.png"}, {"frame": 5, "value": "b.png"} ]},
    {"path": "", "property": "position", "keys": [ {"frame": 945, "value": [9, 45]}, {"frame": 4350, "value": [43, 50]} ]}
  ]
})";

// SetUp writes anim.csb and both pictures again before each test, so a test that overwrites
// anim.csb with an altered text leaves the others with the plain one.
class TimelineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The two pictures differ in width, 10 against 20, so a sprite's size can show which of
        // them it took.
        world.writePicture("a.png", 10, 10);
        world.writePicture("b.png", 20, 10);
        // The tree and its timeline are both loaded from this one file name, so a test with its
        // own variant has to write it before it calls either loader.
        world.folder.write("anim.csb", AnimLayout);
    }
    // A fresh tree on the scene with the file's timeline run on it and bound (one frame).
    Timeline* loadAndBind(Node** root, const std::string& name = "root") {
        *root = world.show(engine::loadLayout("anim.csb"));
        (*root)->setName(name);
        // The tree has its final name before the timeline runs on it, because the trace tells
        // nodes apart by paths such as "scene/first".
        Timeline* timeline = engine::loadTimeline("anim.csb");
        (*root)->run(timeline);
        world.frames(1);
        return timeline;
    }
    LayoutWorld world;
};

// One row of the sampling table: a frame to go to and what box and pic must show there. Rows are
// filled in by position, so a new field has to go into each row at the same place. One scale
// stands for both axes.
struct Sample {
    int frame;
    float x, y, scale, rotation;
    // Compared exactly, so rounding matters: frame 3 gives 255 * 0.7 = 178.5, expected as 179, and
    // frame 5 gives 127.5, expected as 128.
    int opacity;
    bool visible;
    const char* picture;
};

// Each row jumps straight to a frame with pauseAt and no game frame runs in between, so values
// have to be set during the call itself. The layout lists the position keys with frame 10 before
// frame 0, so the test also holds that keys are put in frame order before sampling.
TEST_F(TimelineTest, GoingToAFrameSamplesEveryTrack) {
    // Scale eases (cubic in-out) from 1 to 3: at 30% of the way 4 * 0.3^3 = 0.108 of the change.
    const Sample samples[] = {
        {-5, 0, 0, 1, 0, 255, true, "a.png"},          // before the first keys: clamped to them
        {0, 0, 0, 1, 0, 255, true, "a.png"},
        {3, 30, 60, 1.216f, 0, 179, true, "a.png"},
        {4, 40, 80, 1.512f, 0, 153, false, "a.png"},     // visible steps at its key
        {5, 50, 100, 2, 0, 128, false, "b.png"},        // half way: eased and linear agree
        {10, 100, 200, 3, 0, 0, false, "b.png"},
        {25, 100, 200, 3, 45, 0, false, "b.png"},       // after the last keys: clamped to them
        {40, 100, 200, 3, 90, 0, false, "b.png"},
    };
    Node* root = nullptr;
    Timeline* timeline = loadAndBind(&root);
    Node* box = root->findChild("box");
    auto* pic = dynamic_cast<engine::Sprite*>(root->findChild("pic"));
    // The frames need not belong to an animation: 25 lies in "spin", while 40 lies in none of the
    // three ranges. They are frames of the whole layout, not counted from an animation's start.
    for (const Sample& s : samples) {
        SCOPED_TRACE("frame " + std::to_string(s.frame));
        timeline->pauseAt(s.frame);
        // The frame asked for is kept as given, even -5; it is the sampled values that are
        // clamped, not the frame number.
        EXPECT_EQ(timeline->frame(), s.frame);
        EXPECT_FALSE(timeline->playing());
        EXPECT_NEAR(box->position().x, s.x, 1e-3);
        EXPECT_NEAR(box->position().y, s.y, 1e-3);
        // The first scale key is the single number 1 and the second the pair [3, 3], so a lone
        // number has to serve both axes. At frame 4 the eased part is 4 * 0.4^3 = 0.256, giving 1
        // + 2 * 0.256 = 1.512.
        EXPECT_NEAR(box->scaleX(), s.scale, 1e-3);
        EXPECT_NEAR(box->scaleY(), s.scale, 1e-3);
        EXPECT_NEAR(box->rotation(), s.rotation, 1e-3);
        EXPECT_EQ(box->opacity(), s.opacity);
        EXPECT_EQ(box->visible(), s.visible);
        // Pictures cannot be blended, so the track holds a.png through frame 4 and switches on its
        // key at frame 5.
        EXPECT_EQ(pic->picture(), s.picture);
    }
    // The last row left b.png showing, which is the 20 by 10 picture.
    EXPECT_EQ(pic->size(), engine::Extent(20, 10)) << "a picture set by a track resizes the sprite";
    EXPECT_TRUE(world.log->named("texture").empty()) << "a track's picture is not set by code";

    // The design panel's frames are the layout's own numbers.
    timeline->pauseAt(945);
    // This track moves root itself, the node the timeline runs on. Frame 945 is outside the named
    // animations and 4350 is inside "panel"; pauseAt treats both alike.
    EXPECT_EQ(root->position(), engine::Point(9, 45));
    timeline->pauseAt(4350);
    EXPECT_EQ(root->position(), engine::Point(43, 50));
    EXPECT_TRUE(world.log->errors().empty());
}

// Covers the whole life of a single run: first frame, half way, and well past the end.
TEST_F(TimelineTest, PlayingOnceStopsAtTheLastFrame) {
    Node* root = nullptr;
    Timeline* timeline = loadAndBind(&root);
    Node* box = root->findChild("box");
    timeline->play("move", false);
    EXPECT_EQ(box->position(), engine::Point(0, 0)) << "the first frame shows at once";
    world.frames(5);
    EXPECT_EQ(timeline->frame(), 5);
    EXPECT_NEAR(box->position().x, 50, 1e-3);
    // 25 frames have now passed for an animation of 10. The surplus must not carry it past its
    // last frame or start it over.
    world.frames(20);
    EXPECT_FALSE(timeline->playing());
    EXPECT_EQ(timeline->frame(), 10);
    // An exact comparison: at the end the box holds the last key's value itself, with no rounding
    // left over from the blend.
    EXPECT_EQ(box->position(), engine::Point(100, 200));
    // The name outlives the run, so current() tells what was played last, and playing() is needed
    // to know whether it still runs.
    EXPECT_EQ(timeline->current(), "move");
}

TEST_F(TimelineTest, APlayFromInsideAFrameStartsCountingOnTheNext) {
    // Like any action run in a frame: a step sequence's play on frame 2 shows frame 0 there.
    Node* root = nullptr;
    Timeline* timeline = loadAndBind(&root);
    // The call action fires while the scene is stepping its actions, so play happens in the middle
    // of a game frame. If that same frame also advanced the timeline, frame() would already be 1
    // below.
    world.scene->run(engine::call([timeline] { timeline->play("move", false); }));
    world.frames(1);
    EXPECT_EQ(timeline->frame(), 0);
    world.frames(3);
    // From here each game frame counts once, so three more give frame 3.
    EXPECT_EQ(timeline->frame(), 3);
}

// Follows one loop through wrapping, a pause, a resume and its replacement by another animation,
// so each step depends on the frame the one before it left.
TEST_F(TimelineTest, LoopingRepeatsUntilAnotherPlayOrAPause) {
    Node* root = nullptr;
    Timeline* timeline = loadAndBind(&root);
    Node* box = root->findChild("box");
    timeline->play("move", true);
    world.frames(12);
    EXPECT_TRUE(timeline->playing());
    EXPECT_EQ(timeline->frame(), 2) << "12 frames into a 10-frame loop";
    EXPECT_NEAR(box->position().x, 20, 1e-3);
    // 12 + 95 = 107 frames in total, and 107 modulo 10 is 7, so many wraps in a row lose no
    // frames.
    world.frames(95);
    EXPECT_TRUE(timeline->playing());
    EXPECT_EQ(timeline->frame(), 7);

    // A pause holds the loop where it is; resume carries on from there.
    timeline->pause();
    world.frames(30);
    EXPECT_EQ(timeline->frame(), 7);
    EXPECT_NEAR(box->position().x, 70, 1e-3);
    timeline->resume();
    // Two frames on from the held frame 7 is 9, still short of the wrap at 10.
    world.frames(2);
    EXPECT_EQ(timeline->frame(), 9);

    // Another animation of the timeline ends the loop; its tracks alone apply.
    box->setPosition(1, 1);
    // The position keys are at frames 0 and 10, outside 20..30, so "spin" must leave alone the (1,
    // 1) set by hand just before. Applying the clamped last key instead would throw the box back
    // to (100, 200).
    timeline->play("spin", false);
    world.frames(5);
    EXPECT_EQ(timeline->current(), "spin");
    // Five frames into "spin" is layout frame 25, half way between the rotation keys at 20 and 30,
    // hence half of 90.
    EXPECT_NEAR(box->rotation(), 45, 1e-3);
    EXPECT_EQ(box->position(), engine::Point(1, 1)) << "the position track has no key in 20..30";
    world.frames(20);
    EXPECT_FALSE(timeline->playing());
    EXPECT_NEAR(box->rotation(), 90, 1e-3);
}

// At 60 layout frames per second against 30 game frames, each game frame advances the timeline by
// two, so three of them reach frame 6 and x = 60.
TEST_F(TimelineTest, AFasterFrameRateAdvancesMoreFramesPerGameFrame) {
    std::string text = AnimLayout;
    // 15 is the length of the text being replaced and has to change with it. If the layout's
    // wording changes, find returns npos and replace throws std::out_of_range, so the test cannot
    // quietly run on the unaltered layout.
    text.replace(text.find("\"frameRate\": 30"), 15, "\"frameRate\": 60");
    world.folder.write("anim.csb", text);
    Node* root = nullptr;
    Timeline* timeline = loadAndBind(&root);
    timeline->play("move", false);
    world.frames(3);
    EXPECT_EQ(timeline->frame(), 6);
    EXPECT_NEAR(root->findChild("box")->position().x, 60, 1e-3);
}

TEST_F(TimelineTest, GoingToAFramePausesAPlayingAnimation) {
    Node* root = nullptr;
    Timeline* timeline = loadAndBind(&root);
    timeline->play("move", true);
    world.frames(3);
    // Called on a running loop, pauseAt both moves to frame 8 and ends the playing, so no separate
    // pause is needed and the later frames change nothing.
    timeline->pauseAt(8);
    world.frames(10);
    EXPECT_FALSE(timeline->playing());
    EXPECT_EQ(timeline->frame(), 8);
    EXPECT_NEAR(root->findChild("box")->position().x, 80, 1e-3);
}

// Both trees come from the same file but are driven differently, one played and the other held at
// frame 3. State shared through the file would show up as one box following the other.
TEST_F(TimelineTest, TwoTreesOfOneFileRunIndependentTimelines) {
    Node* first = nullptr;
    Node* second = nullptr;
    Timeline* one = loadAndBind(&first, "first");
    Timeline* two = loadAndBind(&second, "second");
    one->play("move", false);
    two->pauseAt(3);
    // Ten frames take the first tree exactly to its end, while the second must stay at frame 3,
    // where x is 30.
    world.frames(10);
    EXPECT_EQ(first->findChild("box")->position(), engine::Point(100, 200));
    EXPECT_NEAR(second->findChild("box")->position().x, 30, 1e-3);
    EXPECT_FALSE(two->playing());

    // One event per command: the ten frames of playing add none, and each event names the tree
    // whose timeline was told.
    auto anims = world.log->named("anim");
    ASSERT_EQ(anims.size(), 1u);
    EXPECT_EQ(anims[0].text("node"), "scene/first");
    auto frames = world.log->named("anim-frame");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].text("node"), "scene/second");
}

// The four commands run with no game frame between them, so the events must come from the calls
// and not from the next step.
TEST_F(TimelineTest, ReportsPlaysPausesAndFramesToTheTrace) {
    Node* root = nullptr;
    Timeline* timeline = loadAndBind(&root);
    timeline->play("move", true);
    timeline->pause();
    timeline->pauseAt(945);
    timeline->play("spin", false);

    auto anims = world.log->named("anim");
    ASSERT_EQ(anims.size(), 2u);
    EXPECT_EQ(anims[0].text("timeline"), "anim.csb");
    EXPECT_EQ(anims[0].text("node"), "scene/root");
    EXPECT_EQ(anims[0].text("name"), "move");
    // The flag is read from the field itself, so "loop" has to be recorded as a boolean and not as
    // text.
    EXPECT_TRUE(anims[0].find("loop")->flag);
    EXPECT_EQ(anims[1].text("name"), "spin");
    EXPECT_FALSE(anims[1].find("loop")->flag);
    auto pauses = world.log->named("anim-pause");
    // Only pause() counts here. pauseAt(945) stops the timeline as well, but it reports an
    // "anim-frame" and no "anim-pause".
    ASSERT_EQ(pauses.size(), 1u);
    EXPECT_EQ(pauses[0].text("timeline"), "anim.csb");
    EXPECT_EQ(pauses[0].text("node"), "scene/root");
    auto frames = world.log->named("anim-frame");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].find("frame")->integer, 945);
    EXPECT_EQ(frames[0].text("node"), "scene/root");
}

// Builds the tree by hand because loadAndBind runs a frame, which is just what must not have
// happened yet.
TEST_F(TimelineTest, CommandsBeforeTheFirstFrameApplyAndReportAtOnce) {
    // Screens run a timeline and play or stop it in their set-up, before any frame.
    Node* root = world.show(engine::loadLayout("anim.csb"));
    Timeline* timeline = engine::loadTimeline("anim.csb");
    root->run(timeline);
    timeline->play("move", false);
    // The later command wins: play has put the box at frame 0, and pauseAt moves it to frame 5,
    // where x is 50.
    timeline->pauseAt(5);
    EXPECT_NEAR(root->findChild("box")->position().x, 50, 1e-3);
    auto anims = world.log->named("anim");
    auto frames = world.log->named("anim-frame");
    ASSERT_EQ(anims.size(), 1u);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(anims[0].text("node"), "scene/root");
    EXPECT_EQ(frames[0].text("node"), "scene/root");
    // The first real frame must neither restart the animation, nor move on from frame 5, nor
    // report the play a second time.
    world.frames(1);
    EXPECT_NEAR(root->findChild("box")->position().x, 50, 1e-3);
    EXPECT_EQ(world.log->named("anim").size(), 1u);
}

TEST_F(TimelineTest, AMissingAnimationIsOneErrorAndPlaysNothing) {
    Node* root = nullptr;
    Timeline* timeline = loadAndBind(&root);
    timeline->play("move", true);
    world.frames(2);
    // A play that finds no such animation must fail before it touches anything: the loop, its name
    // and the trace stay as "move" left them, and only an error is added.
    timeline->play("moveAni", false);
    auto errors = world.log->errors();
    ASSERT_EQ(errors.size(), 1u);
    // The message has to name both the file and the animation asked for, since either may hold the
    // mistake.
    EXPECT_NE(errors[0].find("anim.csb"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("moveAni"), std::string::npos) << errors[0];
    EXPECT_EQ(world.log->named("anim").size(), 1u);
    EXPECT_EQ(timeline->current(), "move");
    EXPECT_TRUE(timeline->playing()) << "what was playing goes on";
    EXPECT_FALSE(timeline->has("moveAni"));
    EXPECT_TRUE(timeline->has("spin"));
}

// Adds two tracks that cannot be bound: one whose path leads to no node, and a picture track on
// box, which is a plain node.
TEST_F(TimelineTest, ATrackWhoseNodeIsMissingIsReportedOnceWhenBound) {
    std::string text = AnimLayout;
    // 11 is the length of the text being replaced. The new text opens the array again and ends in
    // a comma, so the layout's own tracks follow on as valid JSON.
    text.replace(text.find("\"tracks\": ["), 11,
                 R"("tracks": [ {"path": "ghost/arm", "property": "rotation", "keys": [{"frame": 0, "value": 5}]},
                                {"path": "box", "property": "picture", "keys": [{"frame": 0, "value": "a.png"}]},)");
    world.folder.write("anim.csb", text);
    Node* root = nullptr;
    Timeline* timeline = loadAndBind(&root);
    timeline->play("move", true);
    world.frames(30);
    timeline->pauseAt(3);
    auto errors = world.log->errors();
    // Still two after 30 frames of looping and a pauseAt, so a failed track is reported when bound
    // and not each time it would be applied. The errors come in track order.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("anim.csb"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("ghost/arm"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("not a sprite"), std::string::npos) << errors[1];
    EXPECT_NEAR(root->findChild("box")->position().x, 30, 1e-3) << "the other tracks still apply";
}

TEST_F(TimelineTest, ABrokenTreeWithASoundTimelineIsReportedOnce) {
    // The tree's mistake is the one error; its timeline, run on the stand-in, adds none per track.
    std::string text = AnimLayout;
    // An opacity of -1 is below the allowed 0..255, so the whole tree is refused while the
    // animations and tracks in the same file remain well formed. The 13 is the length of the
    // replaced text.
    text.replace(text.find("\"name\": \"box\""), 13, "\"name\": \"box\", \"opacity\": -1");
    world.folder.write("anim.csb", text);
    Node* root = world.show(engine::loadLayout("anim.csb"));
    ASSERT_TRUE(root->isStandIn());
    Timeline* timeline = engine::loadTimeline("anim.csb");
    root->run(timeline);
    timeline->play("move", true);
    world.frames(5);
    auto errors = world.log->errors();
    ASSERT_EQ(errors.size(), 1u) << errors.back();
    EXPECT_NE(errors[0].find("root/box: \"opacity\" must be 0..255"), std::string::npos) << errors[0];
    // The timeline is judged apart from the tree, so it still has "move" and can loop it.
    EXPECT_TRUE(timeline->playing());
}

TEST_F(TimelineTest, AMalformedTimelineIsOneErrorAndEmpty) {
    // A label for failure output, the whole text of the file, and a piece of the message expected
    // for it.
    struct Case {
        const char* name;
        const char* content;
        const char* problem;
    };
    // Each row holds one mistake, so exactly one error can be demanded. The absurd numbers, such
    // as 3e6 and 1e30, are valid JSON and finite, so it takes a range check to refuse them.
    const Case cases[] = {
        {"not JSON", "{\"frameRate\": ", "not valid JSON"},
        {"frame rate not a number", R"({"root": {}, "frameRate": "fast"})", "\"frameRate\" must be a number"},
        {"frame rate zero", R"({"root": {}, "frameRate": 0})", "\"frameRate\" must be above 0"},
        {"animations not an array", R"({"root": {}, "animations": {"name": "a"}})", "\"animations\" must be an array"},
        {"animation without a name", R"({"root": {}, "animations": [{"from": 0, "to": 5}]})", "no \"name\""},
        {"animation backwards", R"({"root": {}, "animations": [{"name": "a", "from": 9, "to": 5}]})", "comes before"},
        {"animation twice", R"({"root": {}, "animations": [{"name": "a", "from": 0, "to": 5},
                                                          {"name": "a", "from": 6, "to": 9}]})", "a second animation"},
        {"frame not whole", R"({"root": {}, "animations": [{"name": "a", "from": 0.5, "to": 5}]})", "whole number"},
        {"tracks not an array", R"({"root": {}, "tracks": 1})", "\"tracks\" must be an array"},
        {"unknown property", R"({"root": {}, "tracks": [{"path": "a", "property": "colour", "keys": [{"frame": 0, "value": 1}]}]})", "\"property\" must be one of"},
        {"no keys", R"({"root": {}, "tracks": [{"path": "a", "property": "rotation", "keys": []}]})", "\"keys\" must be a non-empty array"},
        {"key without a frame", R"({"root": {}, "tracks": [{"path": "a", "property": "rotation", "keys": [{"value": 1}]}]})", "no \"frame\""},
        {"position value not a pair", R"({"root": {}, "tracks": [{"path": "a", "property": "position", "keys": [{"frame": 0, "value": 1}]}]})", "must be a pair"},
        {"visible value not a flag", R"({"root": {}, "tracks": [{"path": "a", "property": "visible", "keys": [{"frame": 0, "value": 1}]}]})", "true or false"},
        {"picture value empty", R"({"root": {}, "tracks": [{"path": "a", "property": "picture", "keys": [{"frame": 0, "value": ""}]}]})", "picture file name"},
        {"scale value absurd", R"({"root": {}, "tracks": [{"path": "a", "property": "scale", "keys": [{"frame": 0, "value": [1, 3e6]}]}]})", "out of range"},
        {"position value absurd", R"({"root": {}, "tracks": [{"path": "a", "property": "position", "keys": [{"frame": 0, "value": [-1e300, 0]}]}]})", "out of range"},
        {"rotation value absurd", R"({"root": {}, "tracks": [{"path": "a", "property": "rotation", "keys": [{"frame": 0, "value": 1e30}]}]})", "out of range"},
        {"misspelt key member", R"({"root": {}, "tracks": [{"path": "a", "property": "rotation", "keys": [{"frame": 0, "value": 1, "eased": true}]}]})", "unknown member \"eased\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the errors of the row before, including the one its last play may have added, so
        // the count below belongs to this row.
        world.log->clear();
        // The same name is written anew for each row, so loadTimeline has to read the file again
        // each time and not answer from an earlier load.
        world.folder.write("bad.csb", c.content);
        Node* root = world.show(engine::Node::make());
        Timeline* timeline = engine::loadTimeline("bad.csb");
        root->run(timeline);
        world.frames(1);
        auto errors = world.log->errors();
        // One error for loading, running and the first frame together. The track rows aim at a
        // node "a" that this bare tree lacks, yet no binding error may follow, as a refused
        // timeline has no tracks left.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("\"bad.csb\""), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.problem), std::string::npos) << errors[0];
        // A mistake empties the whole timeline: in the "animation twice" row the first "a" is
        // sound by itself and is still not kept.
        EXPECT_FALSE(timeline->has("a"));
        timeline->play("a", false);
        EXPECT_FALSE(timeline->playing());
        // Takes this row's tree off the scene, so its timeline is not stepped along with the next
        // one's.
        root->removeFromParent();
    }
}

TEST_F(TimelineTest, AMissingFileGivesAnEmptyTimeline) {
    Node* root = world.show(engine::Node::make());
    Timeline* timeline = engine::loadTimeline("nowhere.csb");
    root->run(timeline);
    world.frames(1);
    // The name is kept though nothing could be read, so later errors can still say which file was
    // meant.
    EXPECT_EQ(timeline->file(), "nowhere.csb");
    timeline->play("ani0", true);
    timeline->pauseAt(3);
    world.frames(3);
    auto errors = world.log->errors();
    // One error for the unreadable file and one for playing "ani0". Going to frame 3 of an empty
    // timeline and stepping it add none, since no name has to be found.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("nowhere.csb"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("ani0"), std::string::npos) << errors[1];
}

}  // namespace
