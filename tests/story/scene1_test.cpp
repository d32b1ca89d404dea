// Scene 1 as a child plays it: the dust cleaner and the wiper with their spots and shared rub
// counter, the basket, the nine foods and their delays, the comb, the ride, and the ways out.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/nodes/sprite.h"
#include "shell/level_up.h"
#include "tests/story/chores_fixture.h"

namespace {

// Allows 0.01 on each axis for the rounding of slides and scaled positions.
bool near(engine::Point a, engine::Point b) {
    return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f;
}

const engine::Point Away{320, 520};  // clear of every spot and of "rect"

// Opens scene 1 for each test and, at the end, turns every error event in the log into a failure.
// Errors logged before a test calls events.clear() are gone by then and are not reported.
class Scene1 : public chores_test::ChoresFixture<GamePlayScene1> {
protected:
    void SetUp() override { open("GamePlayScene1"); }
    void TearDown() override {
        for (const std::string& e : errors()) ADD_FAILURE() << "error event: " << e;
    }

    // Counts plays on the scene's main timeline since the log was last cleared; each match adds 1.
    size_t mainPlayed(const std::string& animation) {
        size_t n = 0;
        for (const auto& e : driver_.events.events("anim"))
            n += e.text("timeline") == "scene1.csb" && e.text("name") == animation;
        return n;
    }
    // The item lands when the dragged finger reaches the basket, not when it is let go, so the
    // drag alone is enough.
    void landItem(int i) { dragOnto("item" + std::to_string(i), "basketFront"); }

public:
    // --- the scene, task by task ------------------------------------------------------------
    void toDust() { untilSet(scene()->dustCleaner.ready, 7.0, "the dust cleaner"); }
    // cleanWith() sets the mark at the move that finishes the cleaner, so the 2.5 s run from there
    // and not from lifting the finger.
    void toWiper() {
        ASSERT_NO_FATAL_FAILURE(toDust());
        ASSERT_NO_FATAL_FAILURE(cleanWith("dustCleaner", {"dust0", "dust1", "dust2"}, scene()->dustCleaner));
        untilSet(scene()->wiper.ready, 2.5, "the wiper");
    }
    // Builds on toWiper(), and the wait again runs from the finishing move.
    // ASSERT_NO_FATAL_FAILURE is needed at every level, because a failed assertion only leaves the
    // helper it stands in.
    void toItems() {
        ASSERT_NO_FATAL_FAILURE(toWiper());
        ASSERT_NO_FATAL_FAILURE(cleanWith("wipper", {"water0", "water1"}, scene()->wiper));
        untilSet(scene()->basket.ready[0], 2.0, "the items");
    }
    // All five items have to land before the first food is armed; the mark is set after the last
    // drag.
    void toBreakfast() {
        ASSERT_NO_FATAL_FAILURE(toItems());
        for (int i = 0; i < 5; ++i) landItem(i);
        mark();
        untilSet(scene()->foodReady[0], 1.0, "the egg");
    }
    // Eats the foods in the order of FoodNodes, since each is armed only after the one before it.
    // The last wait is the sum of three: 1.0 s to the drinking sound, 2.33 s to the voice and 2.0
    // s to the comb, 5.33 s in all.
    void toComb() {
        ASSERT_NO_FATAL_FAILURE(toBreakfast());
        for (int f = 0; f < GamePlayScene1::Foods; ++f) {
            untilSet(scene()->foodReady[static_cast<size_t>(f)], 5.0, "food " + std::to_string(f));
            driver_.tap(at("part2/" + std::string(FoodNodes[f])));
        }
        mark();
        untilSet(scene()->comb.ready, 5.33, "the comb");
    }
    // Marks before each move, so once the comb is done the clock stands at the move that finished
    // it. Even from a full 255, 2 per move, the 103rd move reaches 49 and the 104th finishes, so
    // the limit of 200 only stops a loop that makes no progress.
    void combed() {
        driver_.down(at("comb"));
        for (int i = 0; i < 200 && scene()->comb.ready; ++i) {
            mark();
            rubOver("rect", 1);
        }
        ASSERT_FALSE(scene()->comb.ready) << "the hair is not combed";
        driver_.up(Away);
    }

    // The order is the order of eating: entry f belongs to foodReady[f]. Changing it breaks every
    // test that walks through the breakfast.
    static constexpr const char* FoodNodes[GamePlayScene1::Foods] = {
        "egg", "bread0", "cookie0", "cookie1", "cookie2", "cookie3", "cookie4", "teaCup", "juice"};
};

// --- the dust spots --------------------------------------------------------------------------

struct SpotCase {
    // Also used as the test's name, so it may hold only letters and digits or underscores.
    const char* name;
    int start[3];      // the spots' opacities when the cleaner is picked up
    int rubbed;        // the spot the moves go over, -1 for none
    int moves;
    bool done;
    // The opacities expected after the moves. A finished cleaner clears all spots to 0, including
    // those that were only nearly clean.
    int after[3];
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const SpotCase& c, std::ostream* os) { *os << c.name; }

// A rub takes 2 from a spot, but only while it is above 50. So 101 goes to 99 and finishes, 102
// goes to 100 and does not; 53 goes to 51 and 49 and stays there, 54 goes to 52 and 50 and stays.
const SpotCase SpotCases[] = {
    {"aSpotAt99CountsAsClean", {99, 99, 101}, 2, 1, true, {0, 0, 0}},
    {"aSpotAt100IsStillDirty", {99, 99, 102}, 2, 1, false, {99, 99, 100}},
    {"cleanSpotsFinishAtTheFirstMoveWithoutBeingTouched", {99, 40, 0}, -1, 1, true, {0, 0, 0}},
    {"rubbingNeverTakesASpotBelow49", {53, 200, 200}, 0, 3, false, {49, 200, 200}},
    {"anEvenSpotStopsAt50", {54, 200, 200}, 0, 4, false, {50, 200, 200}},
};

class Scene1Spots : public Scene1, public ::testing::WithParamInterface<SpotCase> {};

// Sets the three opacities by hand, makes the moves and compares the outcome. The check for the
// end runs on every move of the held cleaner, even one that touches no spot, as the case with -1
// shows.
TEST_P(Scene1Spots, TheCleanerFinishesWhenEverySpotIsAt99OrLess) {
    const SpotCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(toDust());
    for (int s = 0; s < 3; ++s) node("dust" + std::to_string(s))->setOpacity(static_cast<uint8_t>(c.start[s]));

    driver_.down(at("dustCleaner"));
    // Drops the pick-up's own selection sound, so that effects() below lists just what the moves
    // caused.
    driver_.events.clear();
    for (int i = 0; i < c.moves; ++i)
        if (c.rubbed < 0)
            driver_.move(Away);
        else
            rubOver("dust" + std::to_string(c.rubbed), 1);

    // ready turns false on completion, hence the negation.
    EXPECT_EQ(!scene()->dustCleaner.ready, c.done);
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(node("dust" + std::to_string(s))->opacity(), c.after[s]) << "dust" << s;
    // What follows holds only for a finished cleaner; in the other cases it is still held and
    // ready.
    if (!c.done) return;
    EXPECT_FALSE(scene()->dustCleaner.held);
    EXPECT_EQ(scene()->rubCount, 0);
    // Compares the whole list, so the order counts and a stray rub or release sound would fail it
    // too.
    EXPECT_EQ(effects(), (std::vector<std::string>{"sounds/completion.mp3", "sounds/dressing/11.mp3"}));
    driver_.up(Away);
    EXPECT_EQ(played("sounds/pop_up_close.mp3"), 0u) << "a finished cleaner is released";
    driver_.wait(0.6);
    // The negative x lies left of the screen: a finished cleaner is sent away and does not return
    // to its release point.
    EXPECT_TRUE(near(node("dustCleaner")->position(), {-237.21f, 442.75f})) << "the cleaner stays on screen";
}

INSTANTIATE_TEST_SUITE_P(Cases, Scene1Spots, ::testing::ValuesIn(SpotCases),
                         [](const auto& info) { return std::string(info.param.name); });

// rubCount counts spots rubbed, not moves. With two spots under the finger 14 moves give 28 and
// the 15th gives 30, which is where the sound is due.
TEST_F(Scene1, OneMoveOverTwoSpotsCountsTwiceTowardsTheRubSound) {
    ASSERT_NO_FATAL_FAILURE(toDust());
    node("dust1")->setPosition(node("dust0")->position());  // the two spots under one sweep
    const std::string sound = "sounds/intro/rub.mp3";

    driver_.down(at("dustCleaner"));
    rubOver("dust0", 14);
    EXPECT_EQ(scene()->rubCount, 28);
    EXPECT_EQ(played(sound), 0u);
    rubOver("dust0", 1);
    EXPECT_EQ(scene()->rubCount, 30);
    EXPECT_EQ(played(sound), 1u) << "the 30th rub, made by the 15th move, is silent";
    // dust2 was never rubbed, so two cleaner spots must not end the task.
    EXPECT_TRUE(scene()->dustCleaner.ready);
}

// Letting go keeps the opacity of the spots and the counter, and brings back the hand and the hint
// once the cleaner has slid to its release point. Five rubs before and five after take 2 each, so
// the spot ends 20 lower and the counter at 10.
TEST_F(Scene1, AReleaseKeepsTheProgressAndSendsTheCleanerToItsReleasePoint) {
    ASSERT_NO_FATAL_FAILURE(toDust());
    engine::Node* dust = node("dust0");
    const int start = dust->opacity();

    driver_.down(at("dustCleaner"));
    EXPECT_EQ(node("handP")->opacity(), 0) << "the hint hand stays while the cleaner is held";
    EXPECT_EQ(played("sounds/selection.mp3"), 1u);
    rubOver("dust0", 5);
    // The hint already played when the cleaner was armed; only the increase after the release
    // matters.
    const size_t hints = mainPlayed("besomIndi");
    mark();
    driver_.up(Away);
    EXPECT_FALSE(scene()->dustCleaner.held);
    EXPECT_TRUE(scene()->dustCleaner.ready);
    EXPECT_EQ(played("sounds/pop_up_close.mp3"), 1u);
    until(0.5 + 1.0 / 30);
    EXPECT_TRUE(near(node("dustCleaner")->position(), {252.9f, 442.75f})) << "the cleaner is not back";
    EXPECT_EQ(node("handP")->opacity(), 255);
    EXPECT_EQ(mainPlayed("besomIndi"), hints + 1) << "the hint does not come back";

    driver_.down(at("dustCleaner"));
    rubOver("dust0", 5);
    EXPECT_EQ(dust->opacity(), start - 20) << "the release lost the progress";
    EXPECT_EQ(scene()->rubCount, 10);
}

// With the exit dialog open, the held cleaner neither rubs nor moves, and the next chore must not
// start behind it. Lifting the finger still ends the hold and sends it back.
TEST_F(Scene1, AHeldCleanerDoesNothingUnderTheExitDialogAndGoesBackWhenLifted) {
    ASSERT_NO_FATAL_FAILURE(toDust());
    driver_.down(at("dustCleaner"));
    rubOver("dust0", 2);
    const engine::Point held = node("dustCleaner")->position();
    ASSERT_NO_FATAL_FAILURE(openExitDialog());
    // 78 rubs bring a spot from 255 down to 99, so 200 over each of the three would finish the
    // chore if the dialog let them through.
    for (const char* spot : {"dust0", "dust1", "dust2"}) rubOver(spot, 200);
    EXPECT_TRUE(scene()->dustCleaner.ready) << "the chore finished under the dialog";
    EXPECT_EQ(scene()->rubCount, 2);
    EXPECT_EQ(mainPlayed("wiperCome"), 0u);
    EXPECT_TRUE(near(node("dustCleaner")->position(), held)) << "the cleaner followed the finger";
    mark();
    driver_.up(Away);
    EXPECT_FALSE(scene()->dustCleaner.held);
    until(0.5 + 1.0 / 30);
    EXPECT_TRUE(near(node("dustCleaner")->position(), {252.9f, 442.75f})) << "the cleaner is not back";
}

// Landing depends on the finger reaching the basket, so both the moves over it and the lift on top
// of it are tried while the dialog is open. Neither may count as a landing.
TEST_F(Scene1, AHeldItemLandsNowhereUnderTheExitDialogAndGoesHomeWhenLifted) {
    ASSERT_NO_FATAL_FAILURE(toItems());
    const engine::Point home = node("item0")->position();
    driver_.down(at("item0"));
    ASSERT_NO_FATAL_FAILURE(openExitDialog());
    rubOver("basketFront", 3);
    EXPECT_TRUE(scene()->basket.ready[0]) << "the item landed under the dialog";
    // The press alone does not shift the item. Since the moves are ignored, it has not left its
    // home at all.
    EXPECT_TRUE(near(node("item0")->position(), home)) << "the item followed the finger";
    driver_.up(at("basketFront"));
    EXPECT_FALSE(scene()->basket.held[0]);
    driver_.wait(0.6);
    EXPECT_TRUE(near(node("item0")->position(), home));
}

// Uses expectSetAt() rather than a plain wait, so a chore that is armed too early fails as well as
// one that is late. Each wait starts at the mark left by cleanWith().
TEST_F(Scene1, EachChoreArmsTheNextOnTime) {
    ASSERT_NO_FATAL_FAILURE(toDust());
    ASSERT_NO_FATAL_FAILURE(cleanWith("dustCleaner", {"dust0", "dust1", "dust2"}, scene()->dustCleaner));
    expectSetAt(scene()->wiper.ready, 2.5, "the wiper");
    EXPECT_EQ(mainPlayed("wiperCome"), 1u);

    ASSERT_NO_FATAL_FAILURE(cleanWith("wipper", {"water0", "water1"}, scene()->wiper));
    EXPECT_EQ(played("sounds/dressing/10.mp3"), 1u);
    // The wiper is done, but its delay is still running, so no item may be picked up yet.
    for (size_t i = 0; i < 5; ++i) EXPECT_FALSE(scene()->basket.ready[i]);
    expectSetAt(scene()->basket.ready[0], 2.0, "the items");
    EXPECT_TRUE(near(node("wipper")->position(), {-237.21f, 442.75f})) << "the wiper stays on screen";
    // Only item 0 was timed; the other four have to be armed at that same moment.
    for (size_t i = 0; i < 5; ++i) EXPECT_TRUE(scene()->basket.ready[i]) << "item " << i;
    EXPECT_EQ(mainPlayed("basketCome"), 1u);
}

// --- the basket ------------------------------------------------------------------------------

TEST_F(Scene1, TheBreakfastComesAfterTheFifthLandingOnceEvenWhenTwoLandTogether) {
    ASSERT_NO_FATAL_FAILURE(toItems());

    // Dropped beside the basket: it slides home and stays ready.
    driver_.drag(at("item0"), {330, 700}, 4);
    // The drop away from the basket starts a half-second slide home; the item must have arrived
    // before landItem(0) looks for it again.
    mark();
    until(0.5 + 1.0 / 30);
    EXPECT_TRUE(near(node("item0")->position(), {347.59f, 584.68f})) << "item 0 is not home";
    EXPECT_TRUE(scene()->basket.ready[0]);

    for (int i = 0; i < 3; ++i) landItem(i);
    EXPECT_EQ(mainPlayed("breakfastCome"), 0u) << "the breakfast comes before the fifth item";
    EXPECT_EQ(played("sounds/item-dragged.mp3"), 3u);
    // A landed item is not removed: it is left at opacity 0 and scale 0, so its node can still be
    // looked up.
    EXPECT_EQ(node("item0")->opacity(), 0);
    EXPECT_EQ(node("item0")->scaleX(), 0.0f);

    // Items 3 and 4 overlap: one touch picks both up and both follow the finger.
    node("item4")->setPosition(node("item3")->position());
    // Taken after item 4 has been moved onto item 3, so a single press lies on both.
    const engine::Point start = at("item3");
    const size_t picks = played("sounds/selection.mp3");
    driver_.down(start);
    EXPECT_TRUE(scene()->basket.held[3]);
    EXPECT_TRUE(scene()->basket.held[4]);
    // The earlier drags played this sound too, hence the difference: exactly two more for one
    // touch.
    EXPECT_EQ(played("sounds/selection.mp3"), picks + 2) << "one selection sound per item picked up";
    driver_.move(start + engine::Point(30, -30));
    EXPECT_TRUE(near(node("item3")->position(), start + engine::Point(30, -30)));
    EXPECT_TRUE(near(node("item4")->position(), start + engine::Point(30, -30)));
    mark();
    // Items 3 and 4 land in the same move. The test for a full basket must therefore start the
    // breakfast once, not once per landing.
    driver_.move(at("basketFront"));
    EXPECT_FALSE(scene()->basket.anyReady());
    EXPECT_FALSE(scene()->basket.latch);
    EXPECT_EQ(mainPlayed("breakfastCome"), 1u);
    EXPECT_EQ(played("sounds/dressing/9.mp3"), 1u);
    EXPECT_EQ(picturesOn("itemW").back(), "scene1/item4.png");
    driver_.up(at("basketFront"));

    untilSet(scene()->foodReady[0], 1.0, "the egg");
    EXPECT_EQ(mainPlayed("breakfastCome"), 1u) << "the breakfast comes twice";
    EXPECT_TRUE(near(node("part2")->position(), {0, 0})) << "the table is not at rest";
    // The blinking: armed with the items and after the drop beside the basket. Each landing's
    // blink is due 1 s later, once the basket is already full, and then it does nothing.
    EXPECT_EQ(mainPlayed("itemBlinking"), 1u + 1u);
    // Which of the six voices a landing plays is left open, so all six are added up; five landings
    // must give five plays.
    size_t voices = 0;
    for (int n = 0; n < 6; ++n) voices += played("sounds/scene1/" + std::to_string(n) + ".mp3");
    EXPECT_EQ(voices, 5u) << "each landing plays one of the six voices";
}

// Each landing asks for the blinking hint 1 s later. When the basket fills within that second,
// those requests come due while the table is sliding in, and they must not replace its animation
// on the same timeline.
TEST_F(Scene1, ItemsDroppedInQuickTurnsLetTheTableSlideInWhole) {
    ASSERT_NO_FATAL_FAILURE(toItems());
    landItem(0);
    mark();
    until(1.0);
    EXPECT_EQ(playedOn("scene1.csb").back(), "itemBlinking") << "while items wait, a landing's blink comes back";
    for (int i = 1; i < 5; ++i) landItem(i);  // a fraction of a second apart
    ASSERT_FALSE(scene()->basket.latch);
    mark();
    // Past the 1 s at which the last landings' blinks come due, so any that still played would now
    // be the latest animation.
    until(1.5);
    EXPECT_EQ(playedOn("scene1.csb").back(), "breakfastCome") << "an earlier landing's blink cut the table short";
    size_t voices = 0;
    for (int n = 0; n < 6; ++n) voices += played("sounds/scene1/" + std::to_string(n) + ".mp3");
    EXPECT_EQ(voices, 5u) << "every landing still has its voice";
}

// --- the breakfast ---------------------------------------------------------------------------

TEST_F(Scene1, EachFoodIsEatenOnceInTurnWithItsOwnDelays) {
    // Walks through all nine foods and checks, for each, that the next one does not answer early,
    // that a second tap is ignored, and that the chewing sound and the voice come at their own
    // times after the tap.
    struct Food {
        const char* chew;
        double voiceAfter;
        const char* voice;
    };
    // Same order as FoodNodes. The seven things to eat have their voice 1.0 s after the chewing
    // sound, the two drinks 2.33 s after theirs. Voices repeat, such as 5.mp3 for cookie1 and
    // cookie4, so a plain count could not tell the turns apart.
    const Food foods[GamePlayScene1::Foods] = {
        {"sounds/scene1/eating.mp3", 1.0, "sounds/scene1/eating/0.mp3"},
        {"sounds/scene1/eating.mp3", 1.0, "sounds/scene1/eating/1.mp3"},
        {"sounds/scene1/eating.mp3", 1.0, "sounds/scene1/eating/2.mp3"},
        {"sounds/scene1/eating.mp3", 1.0, "sounds/scene1/eating/5.mp3"},
        {"sounds/scene1/eating.mp3", 1.0, "sounds/scene1/eating/3.mp3"},
        {"sounds/scene1/eating.mp3", 1.0, "sounds/scene1/eating/4.mp3"},
        {"sounds/scene1/eating.mp3", 1.0, "sounds/scene1/eating/5.mp3"},
        {"sounds/scene1/drink.mp3", 2.33, "sounds/scene1/eating/0.mp3"},
        {"sounds/scene1/drink.mp3", 2.33, "sounds/scene1/eating/1.mp3"},
    };
    ASSERT_NO_FATAL_FAILURE(toBreakfast());
    const size_t picks = played("sounds/selection.mp3");
    for (int f = 0; f < GamePlayScene1::Foods; ++f) {
        const size_t k = static_cast<size_t>(f);
        const std::string food = FoodNodes[f];
        untilSet(scene()->foodReady[k], 5.0, food);
        if (f + 1 < GamePlayScene1::Foods) {
            // Taps the following food while it is still locked; the current one must stay ready
            // and the other must not be armed by it.
            driver_.tap(at("part2/" + std::string(FoodNodes[f + 1])));
            EXPECT_TRUE(scene()->foodReady[k]) << "a tap on the next food took " << food;
            EXPECT_FALSE(scene()->foodReady[k + 1]) << "the food after " << food << " is ready early";
        }
        // The start of the search for this food's sounds. It keeps firstAt() from finding the same
        // file played for an earlier food.
        const double tapped = context_.stage.time();
        driver_.tap(at("part2/" + food));
        EXPECT_FALSE(scene()->foodReady[k]);
        // Repeats the tap on a food already being eaten. The total after the loop, one selection
        // sound per food, shows whether it was taken.
        driver_.tap(at("part2/" + food));
        // Counts from the moment the food became ready and goes 0.1 s past the voice: 2.1 s for
        // the egg, 3.43 s for the juice.
        until(1.0 + foods[f].voiceAfter + 0.1);
        EXPECT_NEAR(firstAt("effect", "file", foods[f].chew, tapped) - tapped, 1.0, 0.02) << food;
        EXPECT_NEAR(firstAt("effect", "file", foods[f].voice, tapped + 0.01) - tapped, 1.0 + foods[f].voiceAfter,
                    0.02)
            << food;
        mark();
    }
    EXPECT_EQ(played("sounds/selection.mp3"), picks + GamePlayScene1::Foods) << "a second tap was taken";
    EXPECT_EQ(mainPlayed("breakfastBack"), 1u);
    // The comb is due 2.0 s after the last voice, and 0.1 s of that had already passed when the
    // loop set its mark.
    untilSet(scene()->comb.ready, 2.0 - 0.1, "the comb");
    EXPECT_EQ(mainPlayed("combCome"), 1u);
}

// --- the comb --------------------------------------------------------------------------------

struct CombCase {
    int rect;      // "rect" when the comb is picked up
    // Counts only moves over "rect"; the move beside it in the test is not included.
    int moves;     // the working move that completes
};

void PrintTo(const CombCase& c, std::ostream* os) { *os << "rect at " << c.rect; }

class Scene1Comb : public Scene1, public ::testing::WithParamInterface<CombCase> {};

// A move first reads "rect": below 51 it finishes, otherwise it takes 2 off. From 50 the first
// move finishes; from 51 one move leaves 49 and the second finishes; from 53 it goes 51, 49 and
// the third finishes.
TEST_P(Scene1Comb, TheCombIsDoneAtTheFirstWorkingMoveThatReadsRectBelow51) {
    const CombCase c = GetParam();
    ASSERT_NO_FATAL_FAILURE(toComb());
    engine::Node* rect = node("rect");
    rect->setOpacity(static_cast<uint8_t>(c.rect));
    engine::Node* hair = node("girl/mainBone/faceBone/leftHairBone/leftHair0");
    const int hairStart = hair->opacity();

    driver_.down(at("comb"));
    EXPECT_EQ(played("sounds/scene1/comb.mp3"), 0u);
    // Still held but away from her hair: the comb moves along without taking anything off.
    driver_.move(Away + engine::Point(-200, 0));
    EXPECT_EQ(rect->opacity(), c.rect) << "a move off her hair combs";
    for (int m = 1; m < c.moves; ++m) rubOver("rect", 1);
    EXPECT_TRUE(scene()->comb.ready) << "done early";
    // The c.moves - 1 moves so far took 2 each, from "rect" and from the hair alike.
    EXPECT_EQ(rect->opacity(), c.rect - 2 * (c.moves - 1));
    EXPECT_EQ(hair->opacity(), hairStart - 2 * (c.moves - 1));
    rubOver("rect", 1);
    EXPECT_FALSE(scene()->comb.ready) << "the move that reads " << int(rect->opacity()) << " does not finish";
    // The last move only ends the task, so the opacity is the same as before it.
    EXPECT_EQ(rect->opacity(), c.rect - 2 * (c.moves - 1)) << "the finishing move combs";
    EXPECT_EQ(played("sounds/dressing/8.mp3"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, Scene1Comb, ::testing::Values(CombCase{50, 1}, CombCase{51, 2}, CombCase{53, 3}),
                         [](const auto& info) { return "rect" + std::to_string(info.param.rect); });

// The comb counts one per move, and the count starts at 0 because the finished chores before it
// reset the shared counter. The 19th move is silent, the 20th sounds.
TEST_F(Scene1, TheCombSoundKeepsAPaceOf20) {
    ASSERT_NO_FATAL_FAILURE(toComb());
    driver_.down(at("comb"));
    rubOver("rect", 19);
    EXPECT_EQ(played("sounds/scene1/comb.mp3"), 0u);
    rubOver("rect", 1);
    EXPECT_EQ(played("sounds/scene1/comb.mp3"), 1u);
    EXPECT_EQ(scene()->rubCount, 20);
}

// --- the ride --------------------------------------------------------------------------------

TEST_F(Scene1, TheRideLastsSixteenSecondsAndEndsWithTheLevelOnePopup) {
    ASSERT_NO_FATAL_FAILURE(toComb());
    ASSERT_NO_FATAL_FAILURE(combed());
    while (played("sounds/scene1/bicycle-loop.mp3") == 0 && sinceMark() < 4) driver_.frames(1);
    // combed() left the mark at the finishing stroke. The loop above gives up after 4 s, so a ride
    // that never starts fails here instead of hanging.
    EXPECT_NEAR(sinceMark(), 3.0, 0.04) << "the ride starts 3 s after the combing";
    EXPECT_EQ(mainPlayed("scoterAni"), 1u);
    mark();
    while (context_.stage.frames() < mark_ + framesFor(16.67) - 1) driver_.frames(1);
    EXPECT_EQ(played("congratulation.mp3"), 0u) << "the ride ends early";
    driver_.frames(1);
    EXPECT_EQ(played("congratulation.mp3"), 1u);
    LevelUp* popup = nullptr;
    for (engine::Node* child : scene()->children())
        if (auto* found = dynamic_cast<LevelUp*>(child)) popup = found;
    ASSERT_NE(popup, nullptr) << "no level-end popup";
    EXPECT_EQ(popup->level(), 1);
    EXPECT_EQ(popup->z(), 20);
}

class Scene1LeavesTheRide : public Scene1, public ::testing::WithParamInterface<const char*> {};

// The popup is already scheduled when the child leaves. Leaving has to drop it, or it would open
// over the next screen.
TEST_P(Scene1LeavesTheRide, LeavingDuringTheRideNeverOpensThePopup) {
    const std::string button = GetParam();
    ASSERT_NO_FATAL_FAILURE(toComb());
    ASSERT_NO_FATAL_FAILURE(combed());
    // Half a second into the ride, which begins 3 s after the combing; the bell confirms it.
    until(3.5);
    ASSERT_EQ(played("sounds/scene1/bicycle-bell.mp3"), 1u) << "the ride has not started";
    driver_.tap(at(button));
    driver_.frames(2);
    EXPECT_EQ(runningScreen(), button == "home" ? "MainMenu" : "GamePlayScene2");
    // About 16.2 s of the ride were left, so 18 s go beyond the moment at which the popup would
    // have come.
    driver_.wait(18);
    EXPECT_EQ(played("congratulation.mp3"), 0u);
    // The log is kept since the scene opened, so no play of the popup's timeline at any time is
    // allowed.
    EXPECT_EQ(count("anim", "timeline", "levelUp.csb"), 0u) << "the popup came after leaving";
}

INSTANTIATE_TEST_SUITE_P(Buttons, Scene1LeavesTheRide, ::testing::Values("home", "next"));

}  // namespace
