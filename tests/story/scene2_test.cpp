// Scene 2 as a child plays it: the thumbprint door, the cleaning tools, the hand shower, the basket,
// the two dummies in order, the tool box, and the decoration with its grid and picture flights.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/nodes/emitter.h"
#include "engine/nodes/sprite.h"
#include "tests/story/chores_fixture.h"

namespace {

// Positions after a slide are sums of floats, so both axes get a tolerance below 0.01: x values
// 183.030 and 183.035 match, 183.03 and 183.05 do not.
bool near(engine::Point a, engine::Point b) {
    return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f;
}

// Each to... step first runs the step before it, so a test can start at any chore from a freshly
// opened scene. Changing the timing of an early step therefore shifts all the tests that pass
// through it.
class Scene2 : public chores_test::ChoresFixture<GamePlayScene2> {
protected:
    void SetUp() override { open("GamePlayScene2"); }
    // An error event fails the test even when its own expectations held. ADD_FAILURE does not stop
    // the loop, so all of the events are reported.
    void TearDown() override {
        for (const std::string& e : errors()) ADD_FAILURE() << "error event: " << e;
    }

    // Counts one animation of the shop's timeline in the event log; the comparison adds 1 for an
    // event where both the timeline and the name match. The count covers the log as it stands, so
    // a test that clears the events starts again from 0.
    size_t shopPlayed(const std::string& animation) {
        size_t n = 0;
        for (const auto& e : driver_.events.events("anim"))
            n += e.text("timeline") == "scene2Part2.csb" && e.text("name") == animation;
        return n;
    }
    // The particle system of that file among the layer's children.
    engine::Emitter* emitter(const std::string& file) {
        // The children are of mixed node types; the cast gives null for those that are not
        // emitters and the loop passes over them. The first emitter with that file wins.
        for (engine::Node* child : scene()->children())
            if (auto* e = dynamic_cast<engine::Emitter*>(child))
                if (e->file() == file) return e;
        // The miss is recorded as a failure, then a new emitter is returned in place of null, so a
        // caller that reads active() at once fails cleanly and does not crash.
        ADD_FAILURE() << "no emitter " << file;
        return engine::Emitter::make(file);
    }
    // Paths under sounds/dressing/ without those that contain dressingF, the folder of the voices
    // that answer a tap on a thumbnail. The flight test parses a number from the first result, so
    // the file names must start with digits or std::stoi throws.
    std::vector<std::string> arrivalVoices() {
        std::vector<std::string> out;
        for (const std::string& file : sounds("sounds/dressing/"))
            if (file.find("dressingF") == std::string::npos) out.push_back(file);
        return out;
    }

public:
    // --- the scene, task by task ------------------------------------------------------------
    void toThumb() { untilSet(scene()->thumbReady, 9.66, "the thumbprint reader"); }
    // A failed ASSERT leaves just the function it stands in. Wrapping the inner step in
    // ASSERT_NO_FATAL_FAILURE carries the stop up through the whole chain; without it a later step
    // would go on tapping in a scene that never got that far.
    void toDust() {
        ASSERT_NO_FATAL_FAILURE(toThumb());
        driver_.tap(at("thumbMachine"));
        // The stages after the tap add up to 6.17 seconds; the thumbprint test checks the same
        // sum, so change both together.
        untilSet(scene()->dustCleaner.ready, 2.67 + 1 + 1.5 + 1, "the dust cleaner");
    }
    void toWiper() {
        ASSERT_NO_FATAL_FAILURE(toDust());
        ASSERT_NO_FATAL_FAILURE(
            cleanWith("part2/dustCleaner", {"part2/dust0", "part2/dust1", "part2/dust2"}, scene()->dustCleaner));
        untilSet(scene()->wiper.ready, 2.0, "the wiper");
    }
    void toShower() {
        ASSERT_NO_FATAL_FAILURE(toWiper());
        ASSERT_NO_FATAL_FAILURE(cleanWith("part2/wiper", {"part2/water0", "part2/water1"}, scene()->wiper));
        untilSet(scene()->handShowerReady, 2.0, "the hand shower");
    }
    // The 4.17 seconds of rinsing and the 1 second of the towel's arrival are checked one by one
    // in the hand shower test; here they are simply added.
    void toTowel() {
        ASSERT_NO_FATAL_FAILURE(toShower());
        driver_.tap(at("part2/handShower"));
        untilSet(scene()->towel.ready, 4.17 + 1, "the towel");
    }
    void toBasket() {
        ASSERT_NO_FATAL_FAILURE(toTowel());
        ASSERT_NO_FATAL_FAILURE(
            cleanWith("part2/towel", {"part2/cleaner0", "part2/cleaner1", "part2/cleaner2"}, scene()->towel));
        untilSet(scene()->basket.ready[0], 2.0, "the basket");
    }
    void toDummies() {
        ASSERT_NO_FATAL_FAILURE(toBasket());
        // All five items must go in before the first dress becomes ready, since the basket has to
        // leave first.
        for (int i = 0; i < 5; ++i) dragOnto("part2/basketItem" + std::to_string(i), "part2/basketFront");
        mark();
        untilSet(scene()->dummyReady[0], 1.0, "the first dummy");
    }
    void toToolBox() {
        ASSERT_NO_FATAL_FAILURE(toDummies());
        // The limits below count from before the drag, while the dress goes on when the finger
        // reaches the dummy. Adding the drag's 8 frames at 30 a second, about 0.27 seconds, gives
        // 0.77 for the second dummy.
        const double dragging = 8.0 / 30;  // a drag's frames
        mark();
        dragOnto("part2/earthDress0", "part2/drect0");
        untilSet(scene()->dummyReady[1], dragging + 0.5, "the second dummy");
        dragOnto("part2/earthDress1", "part2/drect1");
        untilSet(scene()->toolBox.ready[0], dragging + 1.5, "the tool box");
    }
    void toDecoration() {
        ASSERT_NO_FATAL_FAILURE(toToolBox());
        for (int i = 0; i < 7; ++i) {
            const std::string item = "part2/boxItem" + std::to_string(i);
            // One touch can take two overlapping items, as with 1 and 2, and both land together.
            // An item that went in with its neighbour is no longer ready, so it is skipped.
            if (scene()->toolBox.ready[static_cast<size_t>(i)]) dragOnto(item, "part2/boxFront");
        }
        // Without this check an item left outside would show up later as a puzzling lack of
        // decoration buttons.
        ASSERT_FALSE(scene()->toolBox.anyReady());
        mark();
        // The buttons start to blink 2.0 seconds after the last item; the extra 0.1 is slack.
        until(2.0 + 0.1);
        ASSERT_EQ(shopPlayed("rackDressUpBtnBlink"), 1u) << "the decoration buttons are not in";
    }
    // The category is read at the moment of the call, so take the point after tapping a category
    // button; taken before, it belongs to a thumbnail of the former category.
    engine::Point thumbnailAt(int k) {
        engine::Sprite* thumb = scene()->thumbnail(scene()->currentCategory, 0, k);
        return menus_test::centreOf(thumb);
    }
};

// --- the door and the cleaning ---------------------------------------------------------------

TEST_F(Scene2, TheThumbprintOpensTheDoorOnceAndOnlyFrom966Seconds) {
    // Slightly before the reader wakes at 9.66 seconds, so the tap below must be ignored, not
    // stored and answered later.
    until(9.5);
    driver_.tap(at("thumbMachine"));
    EXPECT_EQ(played("sounds/scene2/thumb.wav"), 0u) << "the reader answers early";
    expectSetAt(scene()->thumbReady, 9.66, "the thumbprint reader");
    EXPECT_EQ(animated("thumbAni"), 1u);

    driver_.tap(at("thumbMachine"));
    EXPECT_EQ(played("sounds/scene2/thumb.wav"), 1u);
    EXPECT_TRUE(node("thumbSign")->visible());
    EXPECT_EQ(animated("openDoor"), 1u);
    driver_.tap(at("thumbMachine"));
    EXPECT_EQ(played("sounds/scene2/thumb.wav"), 1u) << "the reader answers twice";

    expectSetAt(scene()->dustCleaner.ready, 2.67 + 1 + 1.5 + 1, "the dust cleaner");
    // The door sequence moves and scales the shop; it has to end at the origin with scale 1, or
    // everything inside it would sit off its place.
    EXPECT_TRUE(near(node("part2")->position(), {0, 0})) << "the shop is not at rest";
    EXPECT_EQ(node("part2")->scaleX(), 1.0f);
    EXPECT_EQ(node("part2")->scaleY(), 1.0f);
    EXPECT_EQ(shopPlayed("girlEnterShop"), 1u);
    EXPECT_EQ(shopPlayed("besomAni"), 1u);
}

// One row for each rubbing tool. The pointers to members let a single test body reach and inspect
// whichever tool the row names.
struct ToolCase {
    const char* name;
    // The fixture step that leaves this tool ready. The steps are public because the tables
    // outside the class take their addresses.
    void (Scene2::*reach)();
    story::RubTool GamePlayScene2::*tool;
    const char* node;
    std::vector<std::string> spots;
    const char* voice;
    // Both are compared with the node's position(), so they are in the coordinates of its parent:
    // exit is where it rests once its spots are gone, release where it slides when let go early.
    engine::Point exit, release;
    // Whether picking the tool up pauses the scene2.csb timeline; of the three rows this holds for
    // the towel.
    bool pausesMain;
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure; without it the
// message would be a dump of the struct's bytes.
void PrintTo(const ToolCase& c, std::ostream* os) { *os << c.name; }

// Scene2 is already a test class, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class Scene2Tools : public Scene2, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(Scene2Tools, EachToolKeepsItsProgressOverAReleaseAndLeavesToItsExit) {
    const ToolCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE((this->*c.reach)());
    // A reference, not a copy, so the later checks of ready see the live state.
    const story::RubTool& tool = scene()->*c.tool;
    const std::string path = std::string("part2/") + c.node;
    engine::Node* spot = node(c.spots.front());
    // The starting opacity is read, not assumed, because the check after the release is relative
    // to it.
    const int start = spot->opacity();

    driver_.down(at(path));
    EXPECT_EQ(node("part2/handP")->opacity(), 0);
    EXPECT_EQ(count("anim-pause", "timeline", "scene2.csb"), c.pausesMain ? 1u : 0u) << "the main timeline";
    // A short rub that leaves the spot far from clean: the 4 passed here costs it 8 of opacity,
    // which is what the check after the release expects.
    rubOver(c.spots.front(), 4);
    mark();
    driver_.up({320, 480});
    // The slide back takes 0.5 seconds; one more frame lets its last step run before the position
    // is compared.
    until(0.5 + 1.0 / 30);
    EXPECT_TRUE(near(node(path)->position(), c.release)) << c.name << " is not back";
    EXPECT_EQ(node("part2/handP")->opacity(), 255);
    EXPECT_EQ(spot->opacity(), start - 8) << "the release lost the progress";
    EXPECT_TRUE(tool.ready);

    // Picks the tool up again from its resting place and finishes the job. The voice must have
    // played once in all, so the first, partial rub may not have set it off.
    ASSERT_NO_FATAL_FAILURE(cleanWith(path, c.spots, tool));
    EXPECT_EQ(played(c.voice), 1u);
    for (const std::string& s : c.spots) EXPECT_EQ(node(s)->opacity(), 0) << s;
    // The count has to be back at zero when a tool is done, so that the next tool starts afresh.
    EXPECT_EQ(scene()->rubCount, 0);
    until(0.5 + 1.0 / 30);
    EXPECT_TRUE(near(node(path)->position(), c.exit)) << c.name << " does not leave to its exit";
}

const ToolCase ToolCases[] = {
    {"dustCleaner", &Scene2::toDust, &GamePlayScene2::dustCleaner, "dustCleaner",
     {"part2/dust0", "part2/dust1", "part2/dust2"}, "sounds/dressing/11.mp3", {-237.21f, 442.75f},
     {183.03f, 447.77f}, false},
    {"wiper", &Scene2::toWiper, &GamePlayScene2::wiper, "wiper", {"part2/water0", "part2/water1"},
     "sounds/dressing/10.mp3", {-237.21f, 442.75f}, {196.38f, 432.61f}, false},
    {"towel", &Scene2::toTowel, &GamePlayScene2::towel, "towel",
     {"part2/cleaner0", "part2/cleaner1", "part2/cleaner2"}, "sounds/dressing/9.mp3", {-237.21f, 742.75f},
     {171.94f, 622.72f}, true},
};

// The name becomes part of the test's name, so each must be unique and hold nothing but letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Scene2Tools, ::testing::ValuesIn(ToolCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Scene2, AHeldCleanerDoesNothingUnderTheExitDialogAndGoesBackWhenLifted) {
    ASSERT_NO_FATAL_FAILURE(toDust());
    const engine::Point home = node("part2/dustCleaner")->position();
    driver_.down(at("part2/dustCleaner"));
    ASSERT_NO_FATAL_FAILURE(openExitDialog());
    // Far more than needed to finish if rubbing counted: by the tool test's rate of 8 for 4, 200
    // would take 400 from an opacity that is at most 255.
    for (const char* spot : {"part2/dust0", "part2/dust1", "part2/dust2"}) rubOver(spot, 200);
    EXPECT_TRUE(scene()->dustCleaner.ready) << "the chore finished under the dialog";
    EXPECT_EQ(scene()->rubCount, 0);
    EXPECT_EQ(shopPlayed("wiperCome"), 0u);
    // The lift is given while the dialog is still open. The tool must let go and slide home all
    // the same, or it would be left hanging where the finger was.
    driver_.up({320, 480});
    EXPECT_FALSE(scene()->dustCleaner.held);
    driver_.wait(0.6);
    EXPECT_TRUE(near(node("part2/dustCleaner")->position(), home)) << "the cleaner is not back";
}

TEST_F(Scene2, TheHandShowerRinsesFor417SecondsThenTheTowelComes) {
    ASSERT_NO_FATAL_FAILURE(toShower());
    mark();
    driver_.tap(at("part2/handShower"));
    EXPECT_FALSE(scene()->handShowerReady);
    // ASSERT and not EXPECT on the result, because the next line reads through the pointer.
    const engine::Event* shower = driver_.events.find("effect", "file", "sounds/intro/shower.mp3");
    ASSERT_NE(shower, nullptr);
    EXPECT_EQ(shower->text("loop"), "true");
    // The ready flag fell with the first tap, which is what keeps this one from starting a second
    // rinse.
    driver_.tap(at("part2/handShower"));
    EXPECT_EQ(shopPlayed("handShowerW"), 1u) << "a second tap rinses again";
    // One frame before the end the voice must still be silent; together with the next step this
    // pins the moment to a single frame.
    until(4.17 - 1.0 / 30);
    EXPECT_EQ(played("sounds/dressing/6.mp3"), 0u);
    until(4.17);
    EXPECT_EQ(played("sounds/dressing/6.mp3"), 1u);
    EXPECT_EQ(animated("towelCome"), 1u);
    mark();
    expectSetAt(scene()->towel.ready, 1.0, "the towel");
}

// --- sorting ---------------------------------------------------------------------------------

TEST_F(Scene2, TheDummiesAreDressedInOrder) {
    ASSERT_NO_FATAL_FAILURE(toDummies());
    EXPECT_FALSE(scene()->dummyReady[1]);

    // The second dress first: nothing happens.
    dragOnto("part2/earthDress1", "part2/drect1");
    EXPECT_FALSE(node("part2/finalDummyDress1")->visible()) << "the second dummy is dressed first";
    EXPECT_TRUE(node("part2/earthDress1")->visible());

    // The first dress dropped beside its dummy goes back and waits.
    driver_.drag(at("part2/earthDress0"), {330, 250}, 4);
    mark();
    // Long enough for the 0.5 second slide home and one closing frame.
    until(0.5 + 1.0 / 30);
    EXPECT_TRUE(near(node("part2/earthDress0")->position(), {89.69f, 411.41f}));
    EXPECT_TRUE(scene()->dummyReady[0]);

    const engine::Point dress = at("part2/earthDress0");
    driver_.down(dress);
    EXPECT_TRUE(scene()->dummyHeld[0]);
    // The clock starts before the move because the dress goes on when the finger reaches the
    // dummy, not when it lifts. That is also why this part uses down, move and up by hand: the
    // state is checked between them.
    mark();
    driver_.move(at("part2/drect0"));
    EXPECT_FALSE(scene()->dummyReady[0]);
    EXPECT_FALSE(node("part2/earthDress0")->visible());
    EXPECT_TRUE(node("part2/finalDummyDress0")->visible());
    EXPECT_EQ(played("sounds/dressing/8.mp3"), 1u);
    driver_.up(at("part2/drect0"));
    expectSetAt(scene()->dummyReady[1], 0.5, "the second dummy");
    EXPECT_EQ(shopPlayed("dummyDress1Ani"), 1u);

    driver_.down(at("part2/earthDress1"));
    mark();
    driver_.move(at("part2/drect1"));
    EXPECT_TRUE(node("part2/finalDummyDress1")->visible());
    EXPECT_EQ(played("sounds/dressing/7.mp3"), 1u);
    driver_.up(at("part2/drect1"));
    // The tool box sets off 0.5 seconds after the dress goes on and takes 1 second to arrive,
    // hence the 1.5 below. Item 6 is the last one, where the step toToolBox watches item 0.
    until(0.5);
    EXPECT_EQ(shopPlayed("toolBoxCome"), 1u);
    expectSetAt(scene()->toolBox.ready[6], 0.5 + 1.0, "the tool box");
}

// A thing that slides home when dropped aside, either a basket item or a dress, for the test that
// catches it on the way.
struct CatchCase {
    const char* name;
    void (Scene2::*reach)();
    const char* thing;
    engine::Point aside;   // where it is dropped, clear of where it goes
    const char* hint;      // the shop's looping hint that a settled release brings back
    // The basket and the dummies keep their held flags in different places, so each row brings its
    // own reader; a lambda without captures converts to this plain pointer.
    bool (*held)(GamePlayScene2&);
};

void PrintTo(const CatchCase& c, std::ostream* os) { *os << c.name; }

class Scene2Catch : public Scene2, public ::testing::WithParamInterface<CatchCase> {};

TEST_P(Scene2Catch, AThingCaughtAgainOnItsWayHomeStaysInTheHand) {
    const CatchCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE((this->*c.reach)());
    driver_.drag(at(c.thing), c.aside, 4);
    // Less than the 0.5 seconds a dress needs to get home, so it is caught in mid-slide. The point
    // for the next touch is looked up again, since the thing has moved.
    driver_.wait(0.2);
    const size_t hints = shopPlayed(c.hint);
    const engine::Point finger{450, 820};  // clear of every container and dummy
    driver_.down(at(c.thing));
    driver_.move(finger);
    driver_.frames(3);
    EXPECT_TRUE(near(node(c.thing)->position(), finger)) << "the slide home pulls against the finger";
    // Outlasts the rest of the slide. If catching the thing did not cancel it, its end would clear
    // the held flag or restart the hint.
    driver_.wait(0.6);
    EXPECT_TRUE(c.held(*scene()));
    EXPECT_EQ(shopPlayed(c.hint), hints) << "the hint came back while held";
    driver_.up(finger);
}

const CatchCase CatchCases[] = {
    {"basketItem", &Scene2::toBasket, "part2/basketItem0", {330, 700}, "basketItemBlink",
     [](GamePlayScene2& s) { return s.basket.held[0]; }},
    {"dress", &Scene2::toDummies, "part2/earthDress0", {330, 250}, "dummyDress0Ani",
     [](GamePlayScene2& s) { return s.dummyHeld[0]; }},
};

INSTANTIATE_TEST_SUITE_P(Cases, Scene2Catch, ::testing::ValuesIn(CatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Scene2, TheToolBoxFillsOnceThenTheDecorationButtonsComeIn) {
    ASSERT_NO_FATAL_FAILURE(toToolBox());
    // Items 1 and 2 overlap at their home points: one touch takes both.
    const engine::Point both = (at("part2/boxItem1") + at("part2/boxItem2")) * 0.5f;
    // A touch is offered to each item, not to the topmost alone, so both flags are set and one
    // lift drops both into the box.
    driver_.down(both);
    EXPECT_TRUE(scene()->toolBox.held[1]);
    EXPECT_TRUE(scene()->toolBox.held[2]);
    driver_.move(at("part2/boxFront"));
    driver_.up(at("part2/boxFront"));
    EXPECT_FALSE(scene()->toolBox.ready[1]);
    EXPECT_FALSE(scene()->toolBox.ready[2]);
    EXPECT_EQ(picturesOn("boxItemW").size(), 2u);

    // Items 1 and 2 are in already; the last of these five sends the box away.
    for (int i : {0, 3, 4, 5, 6}) dragOnto("part2/boxItem" + std::to_string(i), "part2/boxFront");
    EXPECT_EQ(shopPlayed("toolBoxBack"), 1u);
    EXPECT_FALSE(scene()->toolBox.latch);
    mark();
    // Both waits count from the mark above: the buttons come at 1.0 seconds and blink at 2.0,
    // which is 1 second later and not 2.
    until(1.0);
    EXPECT_EQ(shopPlayed("rackDressUpBtnCome"), 1u);
    until(2.0);
    EXPECT_EQ(shopPlayed("rackDressUpBtnBlink"), 1u);
    EXPECT_EQ(shopPlayed("toolBoxBack"), 1u) << "the tool box leaves twice";
}

// An item's landing starts a blink a little later. If the container has begun to leave by then,
// that blink would replace its leaving animation, so the order of the shop's animations is what
// gets checked.
TEST_F(Scene2, ThingsDroppedInQuickTurnsLetTheBasketAndTheToolBoxLeaveWhole) {
    ASSERT_NO_FATAL_FAILURE(toDecoration());  // every item a fraction of a second after the one before
    const std::vector<std::string> shop = playedOn("scene2Part2.csb");
    const struct {
        const char* leaves;
        const char* next;  // what the shop plays after it, once it is gone
    } containers[] = {{"basketBack", "dummyDress0Ani"}, {"toolBoxBack", "rackDressUpBtnCome"}};
    for (const auto& c : containers) {
        // Within this loop the iterator hides the fixture's at(), so nodes cannot be looked up by
        // that name here.
        const auto at = std::find(shop.begin(), shop.end(), c.leaves);
        ASSERT_NE(at, shop.end()) << c.leaves;
        // The animation may be the last one played; this guards the read of the one after it.
        ASSERT_NE(at + 1, shop.end()) << c.leaves;
        EXPECT_EQ(*(at + 1), c.next) << "an earlier landing's blink cut " << c.leaves << " short";
    }
}

// --- decoration ------------------------------------------------------------------------------

TEST_F(Scene2, AThumbnailAnswersOnlyWhileTheGridShowsIt) {
    ASSERT_NO_FATAL_FAILURE(toDecoration());
    ASSERT_FALSE(scene()->grid()->visible());

    // Clears the sounds and pictures of the earlier chores, so the empty checks and the counts
    // below cover the decoration alone.
    driver_.events.clear();
    driver_.tap(menus_test::centreOf(scene()->thumbnail(0, 0, 2)));
    // A flight takes 0.7 seconds, so a second is enough for a wrongly accepted tap to show up as a
    // changed picture too.
    driver_.wait(1);
    EXPECT_TRUE(sounds("sounds/dressingF/").empty()) << "a hidden grid answers";
    EXPECT_TRUE(texts("texture").empty());

    driver_.tap(at("part2/btn1"));
    EXPECT_TRUE(scene()->grid()->visible());
    EXPECT_EQ(scene()->currentCategory, 1);
    for (int c = 0; c < GamePlayScene2::Categories; ++c)
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(scene()->thumbnail(c, 0, k)->visible(), c == 1) << "category " << c << " thumbnail " << k;
    EXPECT_EQ(played("sounds/selection.mp3"), 1u);

    // Thumbnails shown but the grid hidden: still nothing.
    scene()->grid()->setVisible(false);
    driver_.tap(thumbnailAt(2));
    driver_.wait(1);
    EXPECT_TRUE(sounds("sounds/dressingF/").empty()) << "a hidden grid answers";

    scene()->grid()->setVisible(true);
    driver_.tap(thumbnailAt(2));
    EXPECT_EQ(sounds("sounds/dressingF/").size(), 1u);
    EXPECT_EQ(scene()->chosenPicture, "scene2/deco/item1/2.png");
    // Tapped while the first picture is still in flight. Both must land, in the order of the taps,
    // so the rack ends with picture 4.
    driver_.tap(thumbnailAt(4));
    driver_.wait(1);
    EXPECT_EQ(sounds("sounds/dressingF/").size(), 2u) << "each decoration tap plays one of five voices";
    EXPECT_EQ(picturesOn("rack"), (std::vector<std::string>{"scene2/deco/item1/2.png", "scene2/deco/item1/4.png"}));
    EXPECT_EQ(engine::as<engine::Sprite>(node("part2/rack"))->picture(), "scene2/deco/item1/4.png");
    EXPECT_TRUE(node("part2/rack")->visible());
}

// The category passed to updateTexture and the burst it should set off. Rows 3 and -1 lie outside
// the celebrating range of 0 to 2, one on each side.
struct FlightCase {
    int category;
    const char* burst;  // "" when none
};

void PrintTo(const FlightCase& c, std::ostream* os) { *os << "category " << c.category; }

class Scene2Flight : public Scene2, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(Scene2Flight, ThePictureFliesToItsTargetAndOnlyCategories0To2Celebrate) {
    const FlightCase c = GetParam();
    driver_.wait(5);
    engine::Sprite* source = scene()->thumbnail(0, 0, 3);
    engine::Sprite* target = engine::as<engine::Sprite>(node("part2/wood"));
    // The flying picture is a temporary child of the scene: the count goes up by one at the start
    // and must be back on arrival, or pictures would pile up with each choice.
    const size_t children = scene()->children().size();
    driver_.events.clear();

    // Called directly, not through a tap, so that any category can be tried with the same
    // thumbnail and target.
    scene()->updateTexture(c.category, "scene2/deco/item0/3.png", source, target, 3);
    EXPECT_EQ(scene()->children().size(), children + 1) << "no flying picture";
    // One frame short of the flight's 0.7 seconds, so the single frame that follows is the
    // arrival.
    driver_.wait(0.7 - 1.0 / 30);
    EXPECT_TRUE(effects().empty()) << "it arrives early";
    driver_.frames(1);
    EXPECT_EQ(scene()->children().size(), children) << "the flying picture stays";
    EXPECT_TRUE(target->visible());
    EXPECT_EQ(target->picture(), "scene2/deco/item0/3.png");
    ASSERT_EQ(arrivalVoices().size(), 1u);
    // std::stoi stops at the dot, so sounds/dressing/11.mp3 gives 11.
    const int n = std::stoi(arrivalVoices().front().substr(std::string("sounds/dressing/").size()));
    EXPECT_TRUE(n >= 0 && n <= 16) << arrivalVoices().front();
    EXPECT_EQ(played("sounds/completion.mp3"), *c.burst ? 1u : 0u);
    // All three burst emitters are looked up in each case and just the row's own may be active. An
    // empty burst equals none of the names, so all three must be still.
    for (const char* burst : {"particles/dressExplosion4.plist", "particles/dressExplosion3.plist",
                              "particles/dressExplosion2.plist"})
        EXPECT_EQ(emitter(burst)->active(), std::string(burst) == c.burst) << burst;
}

INSTANTIATE_TEST_SUITE_P(Categories, Scene2Flight,
                         ::testing::Values(FlightCase{0, "particles/dressExplosion4.plist"},
                                           FlightCase{1, "particles/dressExplosion3.plist"},
                                           FlightCase{2, "particles/dressExplosion2.plist"}, FlightCase{3, ""},
                                           FlightCase{-1, ""}),
                         [](const auto& info) {
                             // A minus sign is not allowed in a test name, so category -1 becomes
                             // categoryMinus1.
                             return "category" + std::string(info.param.category < 0 ? "Minus" : "") +
                                    std::to_string(std::abs(info.param.category));
                         });

TEST_F(Scene2, UnderTheBannerSqueezeThePictureStillFliesFromTheThumbnailToTheTarget) {
    keys::scaleY.set(true);
    keys::adData.set(96);  // of 960 pixels: the layer keeps 0.9 of its height
    driver_.wait(5);
    ASSERT_FLOAT_EQ(scene()->scaleY(), 0.9f);
    engine::Sprite* source = scene()->thumbnail(0, 0, 3);
    engine::Sprite* target = engine::as<engine::Sprite>(node("part2/wood"));
    // The thumbnail, the target and the flying picture can have different parents, so their own
    // positions do not compare; each is taken through its parent into world coordinates. In a
    // layer squeezed to 0.9, mixing the two spaces would show as a shift in height.
    const auto world = [](engine::Node* n) { return n->parent()->toWorld(n->position()); };

    scene()->updateTexture(0, "scene2/deco/item0/3.png", source, target, 3);
    engine::Sprite* flying = nullptr;
    for (engine::Node* child : scene()->children())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && sprite->picture() == "scene2/deco/item0/3.png")
            flying = sprite;
    ASSERT_NE(flying, nullptr);
    EXPECT_TRUE(near(world(flying), world(source))) << "it sets off from the thumbnail";
    engine::Emitter* trail = emitter("particles/moveParticle.plist");
    EXPECT_TRUE(near(world(trail), world(source)));
    // The flying picture is removed on arrival, so its pointer must not be used from here on; the
    // trail stays in the scene and shows where the flight ended.
    driver_.wait(0.7);
    EXPECT_TRUE(near(world(trail), world(target))) << "the trail ends on the target, not below it";
}

TEST_F(Scene2, NextLeadsToTheCustomersBeforeTheShopIsDone) {
    // Well before the reader wakes at 9.66 seconds, so no chore has been done when the button is
    // tapped.
    driver_.wait(4.6);
    driver_.tap(at("next"));
    driver_.frames(1);
    EXPECT_EQ(runningScreen(), "GamePlaySceneSelection");
}

}  // namespace
