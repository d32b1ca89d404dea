// Pressing the wrinkles away: each rubbing move lowers them one step, a tool finishes on the move
// after the wrinkles reached its threshold, the ironing sound comes every 30th move, and a tool put
// down half way is picked up again where it was left.
#include <ostream>

#include "tests/tailoring/order_fixture.h"

namespace {

using tailoring_test::near;
using tailoring_test::OrderFixture;

const char* const IroningSound = "sounds/s_3_4_5_6/ironingCloth.mp3";

// The expected numbers for one customer. The rub counts follow from the thresholds: wrinkles start
// at 255 and lose 1 a move, and one more move finishes the tool. For GamePlayScene3 the iron needs
// 255 - 100 + 1 = 156 and the straightener 100 - 10 + 1 = 91; for the others 255 - 220 + 1 = 36
// and 220 - 200 + 1 = 21.
struct Pressing {
    const char* scene;
    int ironRubs, straightenerRubs;      // moves until each tool is done
    int ironThreshold, straightenerThreshold;
};

const Pressing Cases[] = {
    {"GamePlayScene3", 156, 91, 100, 10},
    {"GamePlayScene4", 36, 21, 220, 200},
    {"GamePlayScene5", 36, 21, 220, 200},
    {"GamePlayScene6", 36, 21, 220, 200},
};

std::ostream& operator<<(std::ostream& out, const Pressing& p) { return out << p.scene; }

class PressingTest : public OrderFixture, public ::testing::WithParamInterface<Pressing> {
protected:
    // Each test starts with the iron's gate open, the iron not yet held and the wrinkles at 255. A
    // fatal failure here keeps the test body from running.
    void SetUp() override {
        open(GetParam().scene);
        ASSERT_NO_FATAL_FAILURE(throughEntry());
        ASSERT_NO_FATAL_FAILURE(toPressing({}));
    }
    // `count` rubbing moves over the wrinkles with the tool in the hand.
    void rub(int count) {
        engine::Point centre = at("wrinkles");
        // The offset swings between -4 and 4 so that each move really changes the position while
        // staying close to the centre of the wrinkles.
        for (int i = 0; i < count; ++i) driver_.move(centre + engine::Point(float(i % 2 ? 4 : -4), 2));
    }
    size_t ironingSounds() {
        size_t n = 0;
        for (const std::string& file : effects()) n += file == IroningSound;
        return n;
    }
    // The opacity is the measure of the work: 255 is fully wrinkled, 0 is smooth.
    int wrinkles() { return node("wrinkles")->opacity(); }
};

TEST_P(PressingTest, EachToolFinishesOnTheMoveAfterItsThreshold) {
    const Pressing& p = GetParam();
    pickUp("iron");
    // Stops one move short of the end: 155 moves take GamePlayScene3 from 255 to exactly 100, and
    // the tool is still in the hand.
    rub(p.ironRubs - 1);
    EXPECT_EQ(wrinkles(), p.ironThreshold) << "the iron stops lowering at its threshold";
    EXPECT_TRUE(scene()->ironGate && scene()->ironHeld) << "reaching the threshold is not yet done";
    // Whole division counts the completed groups of 30: 155 moves give 5 sounds, 35 moves give 1.
    EXPECT_EQ(ironingSounds(), size_t((p.ironRubs - 1) / 30));
    rub(1);
    EXPECT_FALSE(scene()->ironGate || scene()->ironHeld) << "the iron is done on rub " << p.ironRubs;
    // The tools share this counter, so it has to be back at 0 before the straightener starts.
    EXPECT_EQ(scene()->rubCount, 0);
    EXPECT_EQ(wrinkles(), p.ironThreshold);
    // The finger was still down although the tool had already left the hand. Lifting it restarts
    // the clock that the next two waits count from.
    letGo();
    until(0.5);
    EXPECT_TRUE(near(node("iron")->position(), {1010, 214.48f})) << "the iron is parked";

    until(1.5);
    ASSERT_TRUE(scene()->straightenerGate);
    // Drops the iron's sounds, so the later count covers the straightener alone: 91 moves give 3,
    // 21 give none.
    forget();
    pickUp("straightner");
    rub(p.straightenerRubs - 1);
    EXPECT_EQ(wrinkles(), p.straightenerThreshold);
    EXPECT_TRUE(scene()->straightenerGate);
    rub(1);
    EXPECT_FALSE(scene()->straightenerGate || scene()->straightenerHeld)
        << "the straightener is done on rub " << p.straightenerRubs;
    // The finishing move clears whatever the threshold left, 10 or 200, in one go.
    EXPECT_EQ(wrinkles(), 0) << "the straightener leaves no wrinkle";
    EXPECT_EQ(ironingSounds(), size_t(p.straightenerRubs / 30)) << "the count started again at 0";
    letGo();
    until(0.5);
    EXPECT_TRUE(near(node("straightner")->position(), {1010, 166.64f})) << "the straightener is parked";
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_P(PressingTest, AToolPutDownHalfWayGoesOnFromWhereItWasLeft) {
    const Pressing& p = GetParam();
    // Half of the iron's work: 78 moves for GamePlayScene3, leaving the wrinkles at 177, and 18
    // for the others, leaving 237.
    const int first = p.ironRubs / 2;
    pickUp("iron");
    EXPECT_EQ(node("handP")->opacity(), 0) << "the hint hides while the tool is held";
    rub(first);
    forget();
    letGo();
    EXPECT_FALSE(scene()->ironHeld);
    EXPECT_TRUE(scene()->ironGate) << "the gate stays open";
    EXPECT_EQ(effects(), std::vector<std::string>{"sounds/pop_up_close.mp3"});
    until(0.5);
    EXPECT_TRUE(near(node("iron")->position(), {578.28f, 228.83f})) << "the iron is back at rest";
    EXPECT_EQ(node("handP")->opacity(), 255);
    EXPECT_EQ(anims(), std::vector<std::string>{"ironAni"}) << "the hint plays again";
    EXPECT_EQ(wrinkles(), 255 - first) << "the wrinkles keep what was reached";
    EXPECT_EQ(scene()->rubCount, first) << "the rub count is kept";

    pickUp("iron");
    // With 78 moves already made, 77 more bring the total to 155, one short of finishing. A count
    // lost at the release would leave the gate open after the last move too.
    rub(p.ironRubs - first - 1);
    EXPECT_TRUE(scene()->ironGate);
    rub(1);
    EXPECT_FALSE(scene()->ironGate) << "done on the same rub as without the pause";
}

TEST_P(PressingTest, AToolCaughtOnItsWayHomeStaysInTheHand) {
    pickUp("iron");
    rub(3);
    letGo();
    until(0.2);                                  // half way home
    // The picking touch lands on this same point and no move follows it, so a later change of
    // position could only come from the slide home.
    const engine::Point caught = at("iron");
    ASSERT_FALSE(near(caught, {578.28f, 228.83f})) << "the iron is still on its way";
    forget();
    pickUp("iron");
    ASSERT_TRUE(scene()->ironHeld);
    until(1.0);                                  // well past the release's late step
    EXPECT_TRUE(near(node("iron")->position(), caught)) << "the slide home stopped when it was caught";
    EXPECT_EQ(node("handP")->opacity(), 0) << "the hint stays hidden while the tool is held";
    EXPECT_EQ(countAnim("ironAni"), 0u) << "the hint does not loop under the finger";
    rub(1);
    // Three rubs before the release and one after the catch: 255 - 4 = 251.
    EXPECT_EQ(wrinkles(), 251) << "and it rubs on from where it was";
}

TEST_P(PressingTest, AHeldToolDoesNothingWhileTheExitDialogIsOpen) {
    pickUp("iron");
    rub(2);
    const engine::Point before = node("iron")->position();
    startClock();
    back();
    until(0.5 + 1.0 / 30);                       // the dialog is open
    rub(6);
    // A move far from the wrinkles, which would visibly carry the iron along if it still followed
    // the finger.
    driver_.move({60, 120});
    EXPECT_EQ(scene()->rubCount, 2) << "no rub under the dialog";
    EXPECT_EQ(wrinkles(), 253);
    EXPECT_TRUE(near(node("iron")->position(), before)) << "the iron does not follow the finger";
    startClock();
    // The same call that opened the dialog closes it. The finger has stayed down throughout, so no
    // new pick-up is needed.
    back();
    until(0.5 + 1.0 / 30);                       // the dialog has gone
    rub(1);
    EXPECT_EQ(scene()->rubCount, 3) << "rubbing goes on once the dialog is closed";
}

TEST_P(PressingTest, ACancelledTouchPutsTheToolBackLikeALiftedOne) {
    pickUp("iron");
    rub(3);
    startClock();
    driver_.cancel(at("wrinkles"));
    EXPECT_FALSE(scene()->ironHeld);
    EXPECT_TRUE(scene()->ironGate);
    until(0.5 + 1.0 / 30);
    EXPECT_TRUE(near(node("iron")->position(), {578.28f, 228.83f}));
    EXPECT_EQ(wrinkles(), 252);
}

TEST_P(PressingTest, MovingBesideTheWrinklesNeitherCountsNorSounds) {
    pickUp("iron");
    // Forty moves are more than the 30 that bring a sound, so a wrongly counted move would be
    // heard as well. The last index, 39, is odd, which ends the iron at x = 61.
    for (int i = 0; i < 40; ++i) driver_.move({60.0f + float(i % 2), 120});
    EXPECT_EQ(node("iron")->position(), engine::Point(61, 120)) << "the iron follows the finger";
    EXPECT_EQ(scene()->rubCount, 0);
    EXPECT_EQ(wrinkles(), 255);
    EXPECT_EQ(ironingSounds(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Customers, PressingTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
