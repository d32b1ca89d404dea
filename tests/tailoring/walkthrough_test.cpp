// The four customers one after another, as a child plays them: from the shop front into the
// mother's order, each popup's next button on to the next customer, and from the father's popup
// back to the shop front. Each order takes other choices and a detour of its own; the dressed
// customer must show the chosen design and colour, and nothing may report an error.
#include <string>
#include <vector>

#include "tests/tailoring/order_fixture.h"

namespace {

using tailoring_test::Choices;
using tailoring_test::OrderFixture;

struct Order {
    const char* scene;
    Choices choices;
    const char* dressedNode;     // a node of the customer's tree that takes the "/s" picture
    const char* detour;
};

Choices choose(int cloth, int design, int colour, int needle, int thread) {
    Choices c;
    c.cloth = cloth;
    c.design = design;
    c.colour = colour;
    c.needle = needle;
    c.thread = thread;
    return c;
}

std::vector<Order> orders() {
    Order mother{"GamePlayScene3", choose(1, 2, 3, 1, 2), "mom/mainBone/dress0Bone/newDress",
                 "a second cloth before done, the iron put down half way"};
    mother.choices.firstCloth = 4;
    mother.choices.releaseIronAfter = 70;
    Order girl{"GamePlayScene4", choose(5, 4, 0, 2, 0), "babyGirl/mainBone/upperDress", "a photo while measuring"};
    girl.choices.photoWhileMeasuring = true;
    Order boy{"GamePlayScene5", choose(0, 1, 5, 3, 1), "babyBoy/mainBone/shirtBone/shirt", "needle 1, then needle 3"};
    boy.choices.firstNeedle = 1;
    Order father{"GamePlayScene6", choose(2, 4, 2, 0, -1), "babyBoy/mainBone/shirtBone/shirt",
                 "the thread ticked without a pick"};
    return {mother, girl, boy, father};
}

class Walkthrough : public OrderFixture {};

TEST_F(Walkthrough, FromTheShopFrontThroughAllFourCustomersAndBack) {
    open("GamePlaySceneSelection");
    driver_.frames(1);
    tapNode("rect0");
    for (const Order& order : orders()) {
        SCOPED_TRACE(std::string(order.scene) + ": " + order.detour);
        ASSERT_EQ(runningScreen(), order.scene);
        startClock();
        const std::string folder = scene()->customer().folder;
        forget();
        ASSERT_NO_FATAL_FAILURE(playOrder(order.choices));

        const Choices& c = order.choices;
        const std::string dress =
            folder + "machine/style" + std::to_string(c.design) + "/s" + std::to_string(c.colour) + ".png";
        EXPECT_EQ(picturesSetOn(order.dressedNode), std::vector<std::string>{dress});
        EXPECT_EQ(engine::as<engine::Sprite>(node(order.dressedNode))->picture(), dress)
            << "the tree shows what the trace says";
        EXPECT_EQ(picturesSetOn("tableCloth").back(), folder + "tableCloth" + std::to_string(c.cloth) + ".png");
        EXPECT_EQ(keys::initialColourSelected.get(), c.cloth);
        EXPECT_EQ(keys::styleSelected.get(), c.design);
        EXPECT_EQ(keys::colourSelected.get(), c.colour);
        const std::vector<std::string> needles = picturesSetOn("stitchingMachineBack/needle");
        if (c.needle >= 0) {
            EXPECT_EQ(needles.back(), "scene3/needle/" + std::to_string(c.needle) + ".png");
        }
        if (c.thread < 0) {
            EXPECT_TRUE(picturesSetOn("stitchingMachineBack/thread").empty()) << "the layout's thread stays";
        }
        if (c.photoWhileMeasuring) {
            EXPECT_EQ(texts("capture", "ok"), std::vector<std::string>{"true"});
        }
        EXPECT_TRUE(errors().empty()) << errors().front();

        driver_.wait(2.0);  // the popup is ready and shows its next button
        tapNode("levelUp/black/bg/next");
    }
    EXPECT_EQ(runningScreen(), "GamePlaySceneSelection");
    EXPECT_EQ(texts("scene", "name").back(), "GamePlaySceneSelection");
}

}  // namespace
