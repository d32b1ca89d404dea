// Touch, key and motion delivery: order, claiming, swallowing and listener lifetime.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/nodes/scene.h"

using namespace engine;

namespace {

// Feeds touches, keys and motion into the engine's input and checks which listeners hear them, and
// in what order. Most tests attach listeners to nodes of the running scene or to fixed priorities,
// send events through ctx_.input, and compare the strings the handlers pushed into log_ with an
// expected list. The scene is already running when a test body starts, because listeners on nodes
// outside the running scene hear nothing. take() empties the log, so one test can check several
// steps in turn.
class InputTest : public ::testing::Test {
protected:
    InputTest() : ctx_(options()) {
        scene_ = Scene::make();
        layer_ = Layer::make();
        scene_->add(layer_);
        ctx_.stage.runFirst(scene_);
    }

    // Static because it runs in the initialiser of ctx_, the first member, before the rest of the
    // fixture exists.
    static Options options() {
        Options o;
        o.silentErrors = true;
        return o;
    }

    // A touch listener that logs "<name>.<phase>" and claims began touches inside `claims`.
    TouchListener* logger(const std::string& name, Box claims, bool swallow = true) {
        // The handlers copy name and claims because they run long after this call has returned.
        // Only `began` gives an answer: its result decides whether the listener claims the touch
        // and so gets the later phases.
        auto* l = TouchListener::make();
        l->swallow = swallow;
        l->began = [this, name, claims](const Touch& t) {
            log_.push_back(name + ".began");
            return claims.contains(t.location);
        };
        l->moved = [this, name](const Touch&) { log_.push_back(name + ".moved"); };
        l->ended = [this, name](const Touch&) { log_.push_back(name + ".ended"); };
        l->cancelled = [this, name](const Touch&) { log_.push_back(name + ".cancelled"); };
        return l;
    }

    // Touches are fed in window pixels; the default window is the design size, y flipped.
    static Point pixel(Point design) { return {design.x, 960 - design.y}; }
    // The move and the end land one unit away from the start in design space. A tap at (10, 10) is
    // sent as pixel (10, 950), then (11, 949) twice.
    void tap(Point design, int id = 1) {
        ctx_.input.touchBegan(id, pixel(design));
        ctx_.input.touchMoved(id, pixel(design + Point(1, 1)));
        ctx_.input.touchEnded(id, pixel(design + Point(1, 1)));
    }
    // Moving into the returned vector leaves log_ empty, so the next take() holds only what was
    // logged since this one.
    std::vector<std::string> take() { return std::move(log_); }

    // Declared first so that the engine exists before the constructor body makes nodes in it.
    Context ctx_;
    Scene* scene_ = nullptr;
    Layer* layer_ = nullptr;
    std::vector<std::string> log_;
};

using Log = std::vector<std::string>;
const Box Everywhere(0, 0, 640, 960);
// No point touched in these tests lies in this box. A listener given it still logs its began and
// then refuses, so the log shows pure delivery order without moves or ends.
const Box Nowhere(-10, -10, 1, 1);

TEST_F(InputTest, OverlayAboveLayerGetsTouchesFirstAndSwallowsWhatItClaims) {
    // The layer claims every touch; the overlay, added over it like a popup, only its panel.
    Node* overlay = Node::make();
    layer_->add(overlay, 20);
    // The layer's listener is registered before the overlay's, so the expected logs can only come
    // from drawing order, not from order of registration.
    ctx_.input.addTouch(logger("layer", Everywhere), layer_);
    ctx_.input.addTouch(logger("overlay", Box(100, 100, 200, 200)), overlay);

    struct Case { const char* what; Point at; Log seen; };
    const Case cases[] = {
        {"on the overlay's panel: claimed and swallowed", {150, 150},
         {"overlay.began", "overlay.moved", "overlay.ended"}},
        {"outside the panel: refused, so the layer gets it", {500, 800},
         {"overlay.began", "layer.began", "layer.moved", "layer.ended"}},
    };
    for (const Case& c : cases) {
        tap(c.at);
        EXPECT_EQ(take(), c.seen) << c.what;
    }
}

// Both listeners claim the same touch. Each phase goes to both of them, top first, before the next
// phase starts, hence the interleaved log.
TEST_F(InputTest, ClaimWithoutSwallowLetsListenersBelowClaimToo) {
    Node* overlay = Node::make();
    layer_->add(overlay, 1);
    ctx_.input.addTouch(logger("layer", Everywhere), layer_);
    ctx_.input.addTouch(logger("overlay", Everywhere, /*swallow=*/false), overlay);
    tap({10, 10});
    EXPECT_EQ(take(), (Log{"overlay.began", "layer.began", "overlay.moved", "layer.moved", "overlay.ended",
                           "layer.ended"}));
}

// The full tap yields one began and the cancelled second touch another, so two entries in all.
// Neither a move, an end nor a cancel may follow a refusal.
TEST_F(InputTest, RefusedTouchGetsNoMovesOrEnd) {
    ctx_.input.addTouch(logger("layer", Nowhere), layer_);
    tap({10, 10});
    ctx_.input.touchBegan(2, pixel({10, 10}));
    ctx_.input.touchCancelled(2, pixel({10, 10}));
    EXPECT_EQ(take(), (Log{"layer.began", "layer.began"}));
}

// `previous` is the point of the event just before, not the start: after (10, 20), (30, 40) and
// (50, 60), the end reports previous (30, 40) and start (10, 20).
TEST_F(InputTest, ClaimedTouchCarriesStartAndPreviousPoints) {
    std::vector<Touch> seen;
    auto* l = TouchListener::make();
    l->began = [&](const Touch& t) { seen.push_back(t); return true; };
    l->moved = [&](const Touch& t) { seen.push_back(t); };
    l->ended = [&](const Touch& t) { seen.push_back(t); };
    ctx_.input.addTouch(l, layer_);
    ctx_.input.touchBegan(7, pixel({10, 20}));
    ctx_.input.touchMoved(7, pixel({30, 40}));
    ctx_.input.touchEnded(7, pixel({50, 60}));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].id, 7);
    EXPECT_EQ(seen[2].location, Point(50, 60));
    EXPECT_EQ(seen[2].previous, Point(30, 40));
    EXPECT_EQ(seen[2].start, Point(10, 20));
}

TEST_F(InputTest, OrderFollowsDrawingTopFirstBetweenFixedPriorities) {
    // Under the layer: a (z -1), b, c (z 0, c added later), f (z 0, global z 1), d (z 2) holding
    // e (z -1). Drawn: a, layer, b, c, e, d, then f for its global z; touched in reverse.
    Node* a = Node::make();
    Node* b = Node::make();
    Node* c = Node::make();
    Node* d = Node::make();
    Node* e = Node::make();
    Node* f = Node::make();
    // f has the same z as b and c, yet its global z lifts it above d, whose z is 2.
    f->setGlobalZ(1);
    layer_->add(a, -1);
    layer_->add(b, 0);
    // Same z as b, so the order of adding breaks the tie: c is drawn later and touched earlier.
    layer_->add(c, 0);
    layer_->add(d, 2);
    layer_->add(f, 0);
    // A negative z puts e behind its parent d but not behind d's siblings: the whole d subtree is
    // drawn after c. Touch order is therefore d, e, c.
    d->add(e, -1);
    const std::pair<const char*, Node*> owners[] = {{"a", a}, {"b", b}, {"c", c}, {"d", d},
                                                    {"e", e}, {"f", f}, {"layer", layer_}};
    for (auto& [name, node] : owners) ctx_.input.addTouch(logger(name, Nowhere), node);
    // Added as 3, 1, -1 to show that fixed priorities are sorted. Negative ones come before all
    // node listeners, positive ones after them, lowest number first.
    ctx_.input.addTouch(logger("fixed3", Nowhere), 3);
    ctx_.input.addTouch(logger("fixed1", Nowhere), 1);
    ctx_.input.addTouch(logger("fixed-1", Nowhere), -1);
    ctx_.input.touchBegan(1, pixel({5, 5}));
    EXPECT_EQ(take(), (Log{"fixed-1.began", "f.began", "d.began", "e.began", "c.began", "b.began",
                           "layer.began", "a.began", "fixed1.began", "fixed3.began"}));
}

// The top listener returns true after removing everything, yet the claim must not bring it an
// ended. The layer below must not get the began either, although it was still registered when the
// touch arrived.
TEST_F(InputTest, RemovingEveryListenerInsideAHandlerIsSafe) {
    // Like the main menu's play button: the top listener drops everything while handling.
    Node* overlay = Node::make();
    layer_->add(overlay, 1);
    ctx_.input.addTouch(logger("layer", Everywhere, false), layer_);
    auto* top = TouchListener::make();
    top->began = [&](const Touch&) {
        log_.push_back("top.began");
        ctx_.input.removeAll();
        return true;
    };
    top->ended = [&](const Touch&) { log_.push_back("top.ended"); };
    ctx_.input.addTouch(top, overlay);
    // A key listener at a fixed priority shows that removeAll() reaches beyond touch listeners and
    // beyond those tied to nodes.
    auto* keys = KeyListener::make();
    keys->released = [&](Key) { log_.push_back("key"); };
    ctx_.input.addKey(keys, 3);

    tap({10, 10});
    ctx_.input.keyReleased(Key::Back);
    EXPECT_EQ(take(), Log{"top.began"});
    EXPECT_EQ(ctx_.input.listenerCount(), 0u);
}

TEST_F(InputTest, ListenerAddedInsideAHandlerHearsFromTheNextTouch) {
    auto* first = TouchListener::make();
    first->began = [&](const Touch&) {
        log_.push_back("first.began");
        // Without this check the second tap would add another "late". On the first tap the count
        // is 1 and the listener is added; on the second it is 2.
        if (ctx_.input.listenerCount() == 1) ctx_.input.addTouch(logger("late", Nowhere), 1);
        return false;
    };
    ctx_.input.addTouch(first, layer_);
    tap({10, 10});
    tap({10, 10});
    EXPECT_EQ(take(), (Log{"first.began", "first.began", "late.began"}));
}

// The touch is claimed, then the first move removes the listener from inside its own handler. The
// second move and the end must find nobody, so the log stops at one move.
TEST_F(InputTest, ListenerRemovingItselfMidTouchGetsNothingMore) {
    TouchListener* self = logger("self", Everywhere, false);
    self->moved = [&, self](const Touch&) {
        log_.push_back("self.moved");
        ctx_.input.remove(self);
    };
    ctx_.input.addTouch(self, layer_);
    ctx_.input.touchBegan(1, pixel({5, 5}));
    ctx_.input.touchMoved(1, pixel({6, 6}));
    ctx_.input.touchMoved(1, pixel({7, 7}));
    ctx_.input.touchEnded(1, pixel({7, 7}));
    EXPECT_EQ(take(), (Log{"self.began", "self.moved"}));
}

TEST_F(InputTest, ListenersHearOnlyWhileTheirNodeIsInTheRunningScene) {
    Node* loose = Node::make();                 // in no scene
    ctx_.input.addTouch(logger("loose", Nowhere), loose);
    Scene* other = Scene::make();               // a scene that is not running
    Layer* otherLayer = Layer::make();
    other->add(otherLayer);
    ctx_.input.addTouch(logger("other", Nowhere), otherLayer);
    Node* child = Node::make();
    layer_->add(child);
    ctx_.input.addTouch(logger("child", Nowhere), child);
    tap({5, 5});
    EXPECT_EQ(take(), Log{"child.began"});

    // This reference belongs to the test and is given back by release() below. It lets the same
    // node leave the layer and return with its listener still registered.
    loose->hold();                              // keep it past its removal
    layer_->add(loose);
    tap({5, 5});
    EXPECT_EQ(take(), (Log{"loose.began", "child.began"}));

    layer_->remove(loose, /*cleanUp=*/false);   // off the stage: silent but kept
    EXPECT_EQ(ctx_.input.listenerCount(), 3u);
    tap({5, 5});
    EXPECT_EQ(take(), Log{"child.began"});

    layer_->add(loose);                         // back on the stage: heard again
    tap({5, 5});
    EXPECT_EQ(take(), (Log{"loose.began", "child.began"}));

    // The test still holds the node here, so the count drops from 3 to 2 because of the clean-up
    // itself, not because the node was destroyed.
    layer_->remove(loose, /*cleanUp=*/true);    // cleaned up: gone for good
    EXPECT_EQ(ctx_.input.listenerCount(), 2u);
    loose->release();
    layer_->remove(child);
    EXPECT_EQ(ctx_.input.listenerCount(), 1u);  // only the other scene's layer's is left
}

// Both scenes' listeners are registered throughout the first two taps, so which one logs depends
// only on the stage: the old scene until the frame that starts the fade, the new one from then on.
TEST_F(InputTest, DuringAFadeOnlyTheIncomingSceneHears) {
    ctx_.input.addTouch(logger("old", Nowhere), layer_);
    Scene* next = Scene::make();
    Layer* nextLayer = Layer::make();
    next->add(nextLayer);
    ctx_.input.addTouch(logger("new", Nowhere), nextLayer);
    ctx_.stage.replace(next, 1.0);
    tap({5, 5});
    EXPECT_EQ(take(), Log{"old.began"});       // the replacement waits for the next frame
    ctx_.stage.frame();                        // the fade starts: both scenes drawn
    tap({5, 5});
    EXPECT_EQ(take(), Log{"new.began"});
    for (int i = 0; i < 30; ++i) ctx_.stage.frame();
    EXPECT_EQ(ctx_.input.listenerCount(), 1u);  // the old scene was cleaned up
}

TEST_F(InputTest, ReleasedNodeTakesItsListenersWithIt) {
    {
        // Closing the braces ends only the pointer's scope. The node itself lives until the next
        // frame, so both listeners are still counted right after the block.
        Node* never = Node::make();             // made, given a listener, never added
        ctx_.input.addTouch(logger("never", Nowhere), never);
        ctx_.input.addKey(KeyListener::make(), never);
    }
    EXPECT_EQ(ctx_.input.listenerCount(), 2u);
    ctx_.stage.frame();                         // the pool drains: the node goes
    EXPECT_EQ(ctx_.input.listenerCount(), 0u);
    tap({5, 5});
    EXPECT_TRUE(take().empty());
}

// The fixed listener is added first but has a positive priority, so the layer's hears each key
// before it. `released` returns nothing, so a listener cannot claim a key and both hear both.
TEST_F(InputTest, KeysReachFixedAndNodeListenersInOrder) {
    auto keyLogger = [this](const std::string& name) {
        auto* l = KeyListener::make();
        l->released = [this, name](Key k) {
            const char* key = k == Key::Back ? "back" : k == Key::Backspace ? "backspace" : "other";
            log_.push_back(name + "." + key);
        };
        return l;
    };
    ctx_.input.addKey(keyLogger("fixed"), 3);
    ctx_.input.addKey(keyLogger("layer"), layer_);
    ctx_.input.keyReleased(Key::Back);
    ctx_.input.keyReleased(Key::Backspace);
    EXPECT_EQ(take(), (Log{"layer.back", "fixed.back", "layer.backspace", "fixed.backspace"}));
}

// The reading sent while motion is off is dropped, not kept for later: 0.1 must not turn up once
// the sensor is enabled, which leaves 0.2 alone.
TEST_F(InputTest, MotionReachesListenersOnlyWhileTheSensorIsOn) {
    std::vector<double> xs;
    auto* l = MotionListener::make();
    l->changed = [&](const Motion& m) { xs.push_back(m.x); };
    ctx_.input.addMotion(l, layer_);
    ctx_.input.motion({0.1, 0, 0, 0});
    ctx_.input.setMotionEnabled(true);
    ctx_.input.motion({0.2, 0, 0, 0});
    EXPECT_EQ(xs, std::vector<double>{0.2});
}

}  // namespace
