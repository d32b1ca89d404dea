// One order stepped through its chain of gates, for each customer: every gate opens exactly when
// its step says (not a frame earlier), and the timed animations of the finishing sequence and the
// hand-over start on their frames.
#include "tests/tailoring/order_fixture.h"

namespace {

using tailoring_test::OrderFixture;
using Gate = bool TailoringScene::*;

class OrderTiming : public OrderFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // Rubs with the held tool, marking the clock at each move, until its work is complete.
    void rubToTheEnd(Gate gate) {
        engine::Point centre = at("wrinkles");
        for (int move = 0; scene()->*gate && move < 400; ++move) {
            startClock();
            driver_.move(centre + engine::Point(float(move % 2 ? 5 : -5), 0));
        }
        ASSERT_FALSE(scene()->*gate) << "the tool never finished";
    }
};

TEST_P(OrderTiming, EveryGateOpensOnItsFrame) {
    open(GetParam());
    TailoringScene* s = scene();
    ASSERT_NE(s, nullptr);
    const customers::Customer& who = s->customer();

    // Entry: the rack opens 1 s after the scene is entered, touches 4.5 s after.
    expectOpensAt(&TailoringScene::clothGate, 1.0, "the rack");
    EXPECT_TRUE(s->entryBlock);
    until(4.5 - 1.0 / 30);
    EXPECT_TRUE(s->entryBlock) << "touches are accepted before the overlay goes";
    until(4.5);
    EXPECT_FALSE(s->entryBlock);

    // Table work.
    tapNode("rackCloth3");
    EXPECT_FALSE(s->clothGate);
    expectOpensAt(&TailoringScene::clothGate, 1.0, "the rack after a pick");
    tapNode("done");
    expectOpensAt(&TailoringScene::measureGate, 1.0, "measuring");
    EXPECT_FALSE(s->clothGate) << "\"done\" closes the rack";
    tapNode("tableCloth");
    expectAnimAt("scissorCome", 4.0);
    expectOpensAt(&TailoringScene::clothCutGate, 5.0, "the scissor");
    tapNode("scissor");
    expectAnimAt("handShowerCome", 2.67);
    expectOpensAt(&TailoringScene::sprayGate, 3.67, "the hand shower");
    tapNode("handShower");
    expectAnimAt("ironCome", 3.0);
    expectOpensAt(&TailoringScene::ironGate, 4.0, "the iron");
    EXPECT_EQ(node("wrinkles")->opacity(), 255) << "spraying raised the wrinkles fully";

    driver_.down(at("iron"));
    ASSERT_NO_FATAL_FAILURE(rubToTheEnd(&TailoringScene::ironGate));
    expectAnimAt("straightnerCome", 0.5);
    expectOpensAt(&TailoringScene::straightenerGate, 1.5, "the straightener");
    driver_.up(at("wrinkles"));
    driver_.down(at("straightner"));
    ASSERT_NO_FATAL_FAILURE(rubToTheEnd(&TailoringScene::straightenerGate));
    expectAnimAt("part2Come", 0.5);
    expectAnimAt("handIndi", 1.5);
    driver_.up(at("wrinkles"));
    EXPECT_FALSE(node("tableAfterCutCloth")->visible());

    // Pattern work: the design and colour have no gate of their own.
    tapNode("part2/gridDress1");
    tapNode("part2/colourGrid/4");
    tapNode("part2/done");
    EXPECT_EQ(countAnim("chalkCome1"), 1u);
    expectOpensAt(&TailoringScene::chalkGate, 1.0, "the chalk");
    tapNode("part2/chalk");
    expectAnimAt("scissorCome1", 6.66);
    expectOpensAt(&TailoringScene::patternCutGate, 7.66, "the pattern scissor");
    tapNode("part2/scissor");
    expectAnimAt("part2Back", 14.0);
    expectOpensAt(&TailoringScene::needleGate, 15.0, "the needles");

    // Sewing.
    tapNode("containerGrid/needle2");
    EXPECT_TRUE(s->needleGate) << "a needle pick does not close the gate";
    tapNode("tick");
    EXPECT_FALSE(s->needleGate);
    expectOpensAt(&TailoringScene::threadGate, 0.5, "the threads");
    tapNode("containerGrid/thread1");
    tapNode("tick");
    expectOpensAt(&TailoringScene::sewGate1, 1.0, "the first sewing pass");
    tapNode("machineRect");
    EXPECT_FALSE(s->sewGate1);
    if (who.sewingPasses == 2) {
        expectOpensAt(&TailoringScene::sewGate2, 3.33, "the second sewing pass");
        tapNode("machineRect");
    }
    // The finishing sequence starts 3.33 s after the last pass: at 0, 1, 2, 5 and 6 s of it.
    expectAnimAt("machineBack", 3.33);
    expectAnimAt("paymentCome", 4.33);
    expectAnimAt("popupCome", 5.33);
    expectAnimAt("popupBack", 8.33);
    expectOpensAt(&TailoringScene::moneyGate0, 9.33, "the first payment");
    EXPECT_FALSE(s->sewGate2) << "no gate is open during the finishing sequence";

    // Hand-over.
    const Gate next[] = {&TailoringScene::moneyGate1, &TailoringScene::moneyGate2, &TailoringScene::bagGate};
    for (int i = 0; i < 3; ++i) {
        tapNode("money" + std::to_string(i));
        expectOpensAt(next[i], 1.0, "the step after payment " + std::to_string(i));
        EXPECT_EQ(node("money" + std::to_string(i))->opacity(), 0);
    }
    tapNode("shoppingBagFront");
    EXPECT_FALSE(s->bagGate);
    expectAnimAt("showCustomerNewDress", 1.17);
    until(2.34 - 1.0 / 30);
    EXPECT_EQ(menus_test::findPath(s, "levelUp"), nullptr) << "the popup comes before its time";
    until(2.34);
    EXPECT_NE(menus_test::findPath(s, "levelUp"), nullptr) << "no popup";
    driver_.frames(1);  // its timeline starts with the popup's first frame
    EXPECT_EQ(countAnim(who.gameEnd ? "ani2" : "ani1"), 1u);

    EXPECT_TRUE(errors().empty()) << errors().front();
}

INSTANTIATE_TEST_SUITE_P(Customers, OrderTiming,
                         ::testing::Values("GamePlayScene3", "GamePlayScene4", "GamePlayScene5", "GamePlayScene6"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
