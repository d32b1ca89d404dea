// Menus of image buttons, pressed through the input router like any listener.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/scene.h"

using namespace engine;

namespace {

// Sends touches through the engine's input router to a menu of two image buttons and records who
// reacted, in order, in presses_. A button adds its name when its callback runs, and a listener on
// the layer underneath adds "layer" when a touch reaches it, so one list shows both presses and
// touches the menu let through. Points are written in design coordinates with y upwards and turned
// into input pixels by pixel(). Expected hits follow from the button size and positions set here.
class MenuTest : public ::testing::Test {
protected:
    // options() is static because it runs while ctx_ is being built, before the members declared
    // after it exist.
    MenuTest() : ctx_(options()) {
        scene_ = Scene::make();
        layer_ = Layer::make();
        scene_->add(layer_);
        ctx_.stage.runFirst(scene_);
        // The layer below claims what the menu leaves, as a screen's own handler does.
        auto* below = TouchListener::make();
        below->swallow = true;
        // Recorded when the touch begins, unlike a button's name, which appears when the touch
        // ends. Returning true claims the touch.
        below->began = [this](const Touch&) { presses_.push_back("layer"); return true; };
        ctx_.input.addTouch(below, layer_);

        play_ = button("play", {200, 300});
        quit_ = button("quit", {440, 300});
        menu_ = Menu::make({play_, quit_});
        // With the menu at the origin, item positions are also layer positions, so the touch
        // points below can be read straight off the buttons.
        menu_->setPosition(0, 0);
        layer_->add(menu_, 2);
    }

    static Options options() {
        Options o;
        o.silentErrors = true;
        return o;
    }

    // At (200, 300) play covers x 150 to 250 and y 270 to 330; quit at (440, 300) covers x 390 to
    // 490, which leaves a gap between them. The callback copies `name`, since it runs long after
    // the parameter is gone.
    ImageButton* button(const std::string& name, Point at) {
        auto* b = ImageButton::make(name + ".png", name + "Down.png",
                                    [this, name](ImageButton*) { presses_.push_back(name); });
        b->setSize({100, 60});       // fixed, whatever the stand-in pictures measure
        b->setPosition(at);          // anchor (0.5, 0.5): covers at +- (50, 30)
        return b;
    }

    // Input counts y down from the top and the design counts it up from the bottom of a 960 high
    // screen, so (200, 300) becomes (200, 660).
    static Point pixel(Point design) { return {design.x, 960 - design.y}; }
    void touch(Point from, Point to) { touch(from, to, to); }
    // Touches `from`, moves over `via` and lifts at `to`. The two-point form passes `to` twice,
    // for a touch with no detour.
    void touch(Point from, Point via, Point to) {
        ctx_.input.touchBegan(1, pixel(from));
        ctx_.input.touchMoved(1, pixel(via));
        ctx_.input.touchMoved(1, pixel(to));
        ctx_.input.touchEnded(1, pixel(to));
    }

    Context ctx_;
    Scene* scene_ = nullptr;
    Layer* layer_ = nullptr;
    Menu* menu_ = nullptr;
    ImageButton *play_ = nullptr, *quit_ = nullptr;
    std::vector<std::string> presses_;
};

using Presses = std::vector<std::string>;

TEST_F(MenuTest, PressHappensWhenTheTouchEndsOnTheItemItBeganOn) {
    struct Case { const char* what; Point from, via, to; Presses seen; };
    // (489, 329) is one unit inside quit's corner at (490, 330), and x = 320 lies in the gap
    // between 250 and 390. A touch stays with whoever claimed it at the start: sliding from play
    // to quit presses neither and never reaches the layer, and one that began in the gap presses
    // nothing when it slides onto play.
    const Case cases[] = {
        {"tap on play", {200, 300}, {202, 305}, {205, 310}, {"play"}},
        {"tap near quit's edge", {489, 329}, {489, 329}, {489, 329}, {"quit"}},
        {"began on play, slid off", {200, 300}, {250, 300}, {320, 300}, {}},
        {"began on play, slid off and back", {200, 300}, {320, 300}, {210, 300}, {"play"}},
        {"began on play, ended on quit", {200, 300}, {320, 300}, {440, 300}, {}},
        {"began between the items: the layer's", {320, 300}, {250, 300}, {200, 300}, {"layer"}},
    };
    for (const Case& c : cases) {
        presses_.clear();
        touch(c.from, c.via, c.to);
        EXPECT_EQ(presses_, c.seen) << c.what;
    }
}

TEST_F(MenuTest, NothingPressedUntilTheTouchEnds) {
    ctx_.input.touchBegan(1, pixel({200, 300}));
    EXPECT_TRUE(presses_.empty());
    EXPECT_EQ(play_->picture(), "playDown.png");  // the finger is on it
    ctx_.input.touchMoved(1, pixel({320, 300}));
    EXPECT_EQ(play_->picture(), "play.png");      // and now off it
    ctx_.input.touchMoved(1, pixel({200, 300}));
    EXPECT_EQ(play_->picture(), "playDown.png");
    // Cancelled while the finger is on the button, where an ordinary end would have pressed it.
    // The normal picture must return all the same.
    ctx_.input.touchCancelled(1, pixel({200, 300}));
    EXPECT_TRUE(presses_.empty());
    EXPECT_EQ(play_->picture(), "play.png");
}

TEST_F(MenuTest, DisabledOrHiddenMenusAndItemsLeaveTheTouchToTheLayer) {
    struct Case { const char* what; std::function<void(bool)> set; };
    const Case cases[] = {
        {"menu disabled", [this](bool off) { menu_->setEnabled(!off); }},
        {"menu hidden", [this](bool off) { menu_->setVisible(!off); }},
        {"layer hidden", [this](bool off) { layer_->setVisible(!off); }},
        {"item disabled", [this](bool off) { play_->setEnabled(!off); }},
        {"item hidden", [this](bool off) { play_->setVisible(!off); }},
    };
    for (const Case& c : cases) {
        presses_.clear();
        // Switched off for this one touch and back on before the check, so that no row inherits
        // the state of the one before. In the "layer hidden" row the layer's own listener still
        // answers, so hiding a node silences the menu below it but not a plain listener.
        c.set(true);
        touch({200, 300}, {200, 300});
        c.set(false);
        EXPECT_EQ(presses_, Presses{"layer"}) << c.what;
    }
}

TEST_F(MenuTest, ItemsAreFoundInTheMenusOwnSpace) {
    menu_->setPosition(100, 50);  // moves both items with it
    // Play now sits at (200 + 100, 300 + 50). Without the menu's offset this point would fall in
    // the gap, and "layer" would be recorded.
    touch({300, 350}, {300, 350});
    EXPECT_EQ(presses_, Presses{"play"});
}

TEST_F(MenuTest, PressMayTakeTheMenuAway) {
    // The callback removes the menu while the menu is still handling the touch that led to it, so
    // the menu must survive until that touch is finished.
    ImageButton* close = ImageButton::make("close.png", "", [this](ImageButton*) {
        presses_.push_back("close");
        menu_->removeFromParent();
    });
    close->setSize({40, 40});
    close->setPosition(600, 900);
    menu_->add(close);
    // Counted after the button is added, so that the difference of one stands for the menu's
    // removal alone.
    const size_t before = ctx_.input.listenerCount();
    touch({600, 900}, {600, 900});
    EXPECT_EQ(presses_, Presses{"close"});
    EXPECT_EQ(ctx_.input.listenerCount(), before - 1);  // the menu's listener went with it
    // The spot where play used to be: with the menu gone, the touch falls through to the layer.
    touch({200, 300}, {200, 300});
    EXPECT_EQ(presses_, (Presses{"close", "layer"}));
}

// Calls press() directly, with no touch involved: the enabled check holds there too, so the second
// call adds nothing.
TEST_F(MenuTest, PressRunsTheCallbackOnlyWhenEnabled) {
    play_->press();
    play_->setEnabled(false);
    play_->press();
    EXPECT_EQ(presses_, Presses{"play"});
}

}  // namespace
