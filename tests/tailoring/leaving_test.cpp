// Leaving a customer scene by its home or next button in the middle of a step: the scene goes at
// once, where the customer's row says, and nothing it had scheduled happens afterwards.
#include <ostream>
#include <string>

#include "tests/tailoring/order_fixture.h"

namespace {

using tailoring_test::OrderFixture;

// One row: the scene to open, the picture file of the button to press, and the name of the screen
// that must be running right after.
struct Leaving {
    const char* scene;
    const char* button;
    const char* leadsTo;
};

std::ostream& operator<<(std::ostream& out, const Leaving& l) { return out << l.scene << " " << l.button; }

const Leaving Cases[] = {
    {"GamePlayScene3", "home.png", "GamePlaySceneSelection"},
    {"GamePlayScene3", "next.png", "GamePlayScene4"},
    {"GamePlayScene4", "home.png", "GamePlaySceneSelection"},
    {"GamePlayScene4", "next.png", "GamePlayScene5"},
    {"GamePlayScene5", "home.png", "GamePlaySceneSelection"},
    {"GamePlayScene5", "next.png", "GamePlayScene6"},
    {"GamePlayScene6", "home.png", "GamePlaySceneSelection"},
    {"GamePlayScene6", "next.png", "GamePlaySceneSelection"},  // the last customer leads back
};

class LeavingTest : public OrderFixture, public ::testing::WithParamInterface<Leaving> {
protected:
    // Buttons are found by picture among the scene's direct children only, first match first. If
    // none matches, the test is marked failed but goes on with a default point.
    engine::Point button(const std::string& picture) {
        for (engine::Node* child : scene()->children())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && sprite->picture() == picture)
                return menus_test::centreOf(sprite);
        ADD_FAILURE() << "no button " << picture;
        return {};
    }
};

TEST_P(LeavingTest, LeavesAtOnceAndCancelsEveryPendingStep) {
    const Leaving& l = GetParam();
    open(l.scene);
    ASSERT_NO_FATAL_FAILURE(throughEntry());
    tapNode("rackCloth0");
    until(0.6);
    tapNode("done");
    until(1.0);
    tapNode("tableCloth");  // measuring: the scissor is due in 4 s
    until(2.0);
    // Looked up before the touch, because the scene that owns the button is gone once the touch
    // has begun.
    const engine::Point at = button(l.button);

    forget();
    // Only the touch's beginning is sent before the checks, so they show that leaving does not
    // wait for the finger to lift.
    driver_.down(at);
    EXPECT_EQ(texts("effect", "file"), std::vector<std::string>{"sounds/selection.mp3"});
    EXPECT_EQ(texts("stop-effects").size(), 1u);
    EXPECT_EQ(keys::HandPointerPosition.get(), 2);
    EXPECT_EQ(runningScreen(), l.leadsTo);
    driver_.up(at);

    forget();
    // The scissor was due 4 s after the measuring tap and 2 s have passed, so 10 s more goes well
    // beyond it.
    driver_.wait(10);
    for (const std::string& name : anims())
        EXPECT_TRUE(name != "scissorCome" && name != "scissorAni") << "a step of the old scene ran: " << name;
    EXPECT_TRUE(effects().empty()) << effects().front();
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// Test names may not contain a dot, so the first letter picks a word: "home.png" on GamePlayScene3
// gives GamePlayScene3Home.
INSTANTIATE_TEST_SUITE_P(Buttons, LeavingTest, ::testing::ValuesIn(Cases), [](const auto& info) {
    return std::string(info.param.scene) + (info.param.button[0] == 'h' ? "Home" : "Next");
});

}  // namespace
