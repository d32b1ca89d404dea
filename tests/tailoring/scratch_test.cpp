/*
 * Plays one whole GamePlayScene3 order, prints the pictures set on "newDress" and fails on each
 * recorded error.
 */
#include "tests/tailoring/order_fixture.h"
namespace {
class Scratch : public tailoring_test::OrderFixture {};
TEST_F(Scratch, Mother) {
    open("GamePlayScene3");
    playOrder({1, 2, 3, 1, 2});
    for (auto& e : errors()) ADD_FAILURE() << e;
    EXPECT_EQ(runningScreen(), "GamePlayScene3");
    for (auto& f : picturesSetOn("newDress")) std::cout << f << "\n";
}
}
