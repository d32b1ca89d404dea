// Nodes: transforms and bounds, sibling order, per-node opacity, lookups and the lifecycle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/nodes/node.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"
#include "stage_fixture.h"
#include "tests/drive/event_log.h"

using namespace engine;
using testing_support::StageCase;

namespace {

// An absolute tolerance, since turned and scaled floats may miss the whole number by a little.
constexpr float Near = 1e-3f;

// One node's settings and the axis-aligned box they must give in the parent's space, with x and y
// at its lower left corner.
struct BoundsCase {
    const char* what;
    Point position, anchor;
    Extent size;
    float scaleX, scaleY, rotation;
    Box expected;
};

// For the quarter turn about the centre, a 40 by 20 node on (100, 50) becomes 20 wide and 40 high,
// so its corner is at 100 - 10 = 90 and 50 - 20 = 30. In the last row the doubled width makes a 20
// by 20 box to the lower left of (200, 200), and the half turn about that corner moves it to the
// upper right. A negative scale must still give a positive height.
const BoundsCase boundsCases[] = {
    {"plain, bottom-left anchor", {100, 50}, {0, 0}, {40, 20}, 1, 1, 0, {100, 50, 40, 20}},
    {"centred anchor", {100, 50}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, {80, 40, 40, 20}},
    {"scaled about the anchor", {100, 50}, {0.5f, 0.5f}, {40, 20}, 2, 2, 0, {60, 30, 80, 40}},
    {"per-axis scale", {0, 0}, {0, 0}, {10, 10}, 9.8f, 10, 0, {0, 0, 98, 100}},
    {"quarter turn about the centre", {100, 50}, {0.5f, 0.5f}, {40, 20}, 1, 1, 90, {90, 30, 20, 40}},
    {"clockwise: the right edge turns down", {0, 0}, {0, 0}, {40, 20}, 1, 1, 90, {0, -40, 20, 40}},
    {"mirrored on y", {0, 0}, {0, 0}, {10, 10}, 1, -1, 0, {0, -10, 10, 10}},
    {"top-right anchor, scaled and turned", {200, 200}, {1, 1}, {10, 20}, 2, 1, 180, {200, 200, 20, 20}},
};

// These are EXPECTs, so one wrong box reports each of its wrong fields and the remaining rows
// still run.
void expectBox(const Box& got, const Box& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, Near) << what;
    EXPECT_NEAR(got.y, want.y, Near) << what;
    EXPECT_NEAR(got.width, want.width, Near) << what;
    EXPECT_NEAR(got.height, want.height, Near) << what;
}

TEST_F(StageCase, BoundsFollowPositionAnchorScaleAndRotation) {
    for (const BoundsCase& c : boundsCases) {
        Node* node = Node::make();
        node->setPosition(c.position);
        node->setAnchor(c.anchor);
        node->setSize(c.size);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        expectBox(node->bounds(), c.expected, c.what);
    }
}

// The two transforms differ in turn and scale, and the child's scale is uneven, so composing them
// in the wrong order or inverting only one of them breaks the round trip.
TEST_F(StageCase, WorldAndLocalPointsRoundTripThroughNestedTransforms) {
    Node* parent = Node::make();
    parent->setPosition(100, 100);
    parent->setRotation(90);
    parent->setScale(2);
    Node* child = Node::make();
    child->setPosition(10, 0);
    child->setSize({30, 10});
    child->setAnchor({0.5f, 0.5f});
    child->setRotation(-30);
    child->setScale(0.5f, 3);
    parent->add(child);
    layer->add(parent);

    // The parent doubles (10, 0) to (20, 0), turns it clockwise to (0, -20) and moves it by (100,
    // 100), which gives (100, 80). Going through the child and back must leave that unchanged.
    Point origin = child->toWorld(child->toLocal(parent->toWorld(Point(10, 0))));
    EXPECT_NEAR(origin.x, 100, Near) << "clockwise quarter turn maps +x to -y";
    EXPECT_NEAR(origin.y, 80, Near);

    // Two opposite corners, a point outside the box with fractions, and the anchor point, which is
    // half of 30 by 10.
    for (Point local : {Point(0, 0), Point(30, 10), Point(-7.5f, 12.25f), Point(15, 5)}) {
        Point world = child->toWorld(local);
        Point back = child->toLocal(world);
        EXPECT_NEAR(back.x, local.x, Near) << local.x << "," << local.y;
        EXPECT_NEAR(back.y, local.y, Near) << local.x << "," << local.y;
    }
    // The anchor point sits on the position in the parent's space.
    Point anchorInParent = child->toParent().apply({15, 5});
    EXPECT_NEAR(anchorInParent.x, 10, Near);
    EXPECT_NEAR(anchorInParent.y, 0, Near);
}

// Bounds are read after each setter on purpose: the read fills the cache, so a setter that forgot
// to invalidate it would leave the old value for the next check. The left edge goes from 5 to 5 -
// 10 = -5 with the anchor on the right, then to 5 - 20 = -15 at double width.
TEST_F(StageCase, ChangedPropertiesReachTheCachedTransform) {
    Node* node = Node::make();
    node->setSize({10, 10});
    EXPECT_NEAR(node->bounds().x, 0, Near);
    node->setPosition(5, 0);
    EXPECT_NEAR(node->bounds().x, 5, Near);
    node->setAnchor({1, 0});
    EXPECT_NEAR(node->bounds().x, -5, Near);
    node->setScaleX(2);
    EXPECT_NEAR(node->bounds().x, -15, Near);
}

// Child names in the order `children()` gives them, which is the sibling order under test.
std::vector<std::string> names(const Node* parent) {
    std::vector<std::string> out;
    for (const Node* child : parent->children()) out.push_back(child->name());
    return out;
}

TEST_F(StageCase, SiblingsSortByZAndTiesKeepTheOrderOfAdding) {
    Node* parent = Node::make();
    parent->add(Node::make(), 0, "a");
    parent->add(Node::make(), 1, "b");
    parent->add(Node::make(), 0, "c");
    parent->add(Node::make(), -1, "d");
    parent->add(Node::make(), 1, "e");
    EXPECT_EQ(names(parent), (std::vector<std::string>{"d", "a", "c", "b", "e"}));

    // "c" was added third, after "b" and before "e", so at z 1 it lands between them; the time of
    // the `setZ` call does not count.
    parent->findChild("c")->setZ(1);
    EXPECT_EQ(names(parent), (std::vector<std::string>{"d", "a", "b", "c", "e"}))
        << "a moved node keeps its place among its new ties";
    // "d" was added before "e", so it stays in front of it at z -1.
    parent->findChild("e")->setZ(-1);
    EXPECT_EQ(names(parent), (std::vector<std::string>{"d", "e", "a", "b", "c"}));
}

// A getter that multiplied in the parent's value would return 100 for the child instead of 255.
TEST_F(StageCase, OpacityIsTheNodesOwnValue) {
    Node* parent = Node::make();
    Node* child = Node::make();
    parent->add(child);
    parent->setOpacity(100);
    EXPECT_EQ(parent->opacity(), 100);
    EXPECT_EQ(child->opacity(), 255) << "the cascade is applied when drawing, not stored";
}

TEST_F(StageCase, PathNamesSkipUnnamedNodes) {
    Node* root = Node::make();
    root->setName("mainPage");
    Node* soap = Node::make();
    root->add(soap, 0, "soap");
    layer->add(root);
    // `root` hangs under the fixture's layer, yet the path begins at "mainPage". The same path
    // then finds the node again when looked up from that layer.
    EXPECT_EQ(soap->pathName(), "mainPage/soap");
    EXPECT_EQ(layer->at("mainPage/soap"), soap);
    EXPECT_EQ(root->child("soap"), soap);
    EXPECT_EQ(root->at(""), root);
}

// The source file is set because the error has to name it. "bg" exists, so the nested lookup
// passes its first step and fails further down, where it must still give one error with the whole
// path, not one for each missing step.
TEST_F(StageCase, MissingNodesGiveOneErrorAndAStandIn) {
    Node* root = Node::make();
    root->setName("root");
    root->setSourceFile("mainPage.csb");
    root->add(Node::make(), 0, "bg");
    layer->add(root);

    struct Lookup {
        const char* what;
        Node* (*find)(Node*);
        const char* mentions;
    };
    const Lookup lookups[] = {
        {"child", [](Node* r) { return r->child("play"); }, "play"},
        {"nested path", [](Node* r) { return r->at("bg/button/play"); }, "bg/button/play"},
    };
    for (const Lookup& l : lookups) {
        // The log is emptied for each row so that the count of one belongs to this lookup alone.
        drive.events.clear();
        Node* found = l.find(root);
        ASSERT_NE(found, nullptr) << l.what;
        EXPECT_TRUE(found->isStandIn()) << l.what;
        auto errors = drive.events.texts("error");
        ASSERT_EQ(errors.size(), 1u) << l.what;
        EXPECT_NE(errors[0].find("mainPage.csb"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(l.mentions), std::string::npos) << errors[0];

        // Using the stand-in as another kind does not report the same fault again.
        Sprite* sprite = as<Sprite>(found);
        ASSERT_NE(sprite, nullptr);
        sprite->setPosition(1, 2);
        EXPECT_EQ(drive.events.count("error"), 1u) << l.what;
    }
}

// `as` returns the same pointer without an error when the kind fits. Otherwise it logs an error
// and returns a different node, so callers need no null check, even when they pass null.
TEST_F(StageCase, AWrongKindGivesOneErrorAndAnInertNodeOfTheWantedKind) {
    Node* plain = Node::make();
    plain->setName("soap");
    layer->add(plain);
    EXPECT_EQ(as<Node>(plain), plain);
    EXPECT_EQ(drive.events.count("error"), 0u);

    Sprite* sprite = as<Sprite>(plain);
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->isStandIn());
    EXPECT_STREQ(sprite->kind(), "sprite");
    EXPECT_EQ(drive.events.texts("error"), (std::vector<std::string>{"node \"soap\" is a node, not a sprite"}));
    Layer* none = as<Layer>(nullptr);
    ASSERT_NE(none, nullptr);
    // The log is not cleared in between, so this is the sprite's error plus the one for null.
    EXPECT_EQ(drive.events.count("error"), 2u);
}

TEST_F(StageCase, StandInsGoWithTheNodeThatHandedThemOut) {
    drive.frames(1);
    long before = Node::liveCount();
    Node* asker = Node::make();
    asker->child("nothing");
    as<Sprite>(asker);
    drive.frames(1);
    EXPECT_EQ(Node::liveCount(), before) << "asker and both stand-ins are gone";
}

// The layer is already running, so adding a child enters it at once. Removal must also drop the
// pending action: `fired` stays 0 although the wait of a second is well past the 0.1 delay.
TEST_F(StageCase, ChildrenJoinAndLeaveTheRunningTree) {
    std::vector<std::string> log;
    auto* screen = testing_support::LoggingLayer::make("child", &log);
    layer->add(screen);
    EXPECT_TRUE(screen->running());
    EXPECT_EQ(log, (std::vector<std::string>{"child.enter", "child.entered"}));

    int fired = 0;
    screen->run(chain(wait(0.1), call([&] { ++fired; })));
    log.clear();
    screen->removeFromParent();
    EXPECT_FALSE(screen->running());
    EXPECT_EQ(screen->actionCount(), 0u);
    drive.wait(1);
    EXPECT_EQ(fired, 0);
    // Checked only after the wait, so that a release put off to a later frame is in the log too.
    EXPECT_EQ(log, (std::vector<std::string>{"child.exit", "child.cleanup", "child.released"}));
}

TEST_F(StageCase, NodesLeftOutOfTheTreeKeepTheirActionsUntilAddedBack) {
    Node* node = Node::make();
    layer->add(node);
    // A glide to 30 over one second is halfway, at 15, after 15 frames. The 30 frames spent
    // outside the tree must not count, so 15 more complete it.
    node->run(glideTo(1, {30, 0}));
    drive.frames(15);
    // Without this hold nothing would own the node once it leaves the layer, and it could be freed
    // during the frames that follow.
    Held<Node> keep(node);
    node->removeFromParent(false);     // taken out without cleaning up: actions wait
    drive.frames(30);
    EXPECT_NEAR(node->position().x, 15, Near);
    layer->add(node);
    drive.frames(15);
    EXPECT_NEAR(node->position().x, 30, Near);
}

}  // namespace
