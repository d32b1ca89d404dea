// The cloth rack: the last pick before "done" counts, and "done" closes the rack for good, also when
// it comes before the pick's own reopening step.
#include <string>

#include "tests/tailoring/order_fixture.h"

namespace {

using tailoring_test::OrderFixture;

class RackTest : public OrderFixture {
protected:
    std::string tableCloth() { return engine::as<engine::Sprite>(node("tableCloth"))->picture(); }
};

TEST_F(RackTest, DoneRightAfterAPickClosesTheRackForGood) {
    open("GamePlayScene3");
    ASSERT_NO_FATAL_FAILURE(throughEntry());
    tapNode("rackCloth3");
    until(0.6);                                  // "tableClothW" has shown "done"
    ASSERT_TRUE(node("done")->visible());
    tapNode("done");                             // before the pick's reopening step, 1 s after it
    until(0.5);                                  // that step's time has come
    EXPECT_FALSE(scene()->clothGate) << "the pick's late step opened the rack again";
    tapNode("rackCloth1");                       // in the gap before done's own step
    until(2.0);
    EXPECT_TRUE(scene()->measureGate);
    EXPECT_FALSE(scene()->clothGate) << "the rack stays open during the later steps";

    tapNode("tableCloth");                       // measuring starts
    forget();
    tapNode("rackCloth0");
    EXPECT_EQ(countAnim("tableClothW"), 0u) << "the cloth animation plays over the measuring";
    EXPECT_EQ(keys::initialColourSelected.get(), 3) << "the stored cloth changed after done";
    EXPECT_EQ(tableCloth(), "scene3/tableCloth3.png");
}

}  // namespace
