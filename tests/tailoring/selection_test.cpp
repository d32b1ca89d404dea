// The shop front: four customers, four tap areas, the home button, and nothing else once a
// choice is made or while the exit dialog is open.
#include <ostream>
#include <string>

#include "engine/nodes/emitter.h"
#include "tests/tailoring/order_fixture.h"

namespace {

using tailoring_test::OrderFixture;

class SelectionTest : public OrderFixture {
protected:
    void SetUp() override {
        open("GamePlaySceneSelection");
        driver_.frames(1);
    }
    // Searches two levels down, the children of each layer of the running scene. On a miss it
    // fails the test but still returns a new emitter, so callers can use the pointer without a
    // null check.
    engine::Emitter* emitter(const std::string& file) {
        for (engine::Node* layer : context_.stage.running()->children())
            for (engine::Node* child : layer->children())
                if (auto* found = dynamic_cast<engine::Emitter*>(child); found && found->file() == file) return found;
        ADD_FAILURE() << "no " << file;
        return engine::Emitter::make(file);
    }
    // A touch straight into the router, without the frame the driver runs after it.
    void touchNow(engine::Point p) {
        // The router takes window coordinates, while test points are in the view's own, hence the
        // conversion. Skipping the frame lets two touches arrive before the scene can change.
        context_.input.touchBegan(0, context_.view.toWindow(p));
        context_.input.touchEnded(0, context_.view.toWindow(p));
    }
};

// A tap area's node name and the screen that a tap on it must open.
struct Choice {
    const char* area;
    const char* opens;
};
std::ostream& operator<<(std::ostream& out, const Choice& c) { return out << c.area; }

class SelectionChoice : public SelectionTest, public ::testing::WithParamInterface<Choice> {};

TEST_P(SelectionChoice, ATapOnACustomerOpensTheirOrder) {
    forget();
    tapNode(GetParam().area);
    EXPECT_EQ(runningScreen(), GetParam().opens);
    // Only the first sound is compared, so sounds that follow it do not matter.
    EXPECT_EQ(effects().front(), "sounds/selection.mp3");
    EXPECT_TRUE(errors().empty()) << errors().front();
}

INSTANTIATE_TEST_SUITE_P(Customers, SelectionChoice,
                         ::testing::Values(Choice{"rect0", "GamePlayScene3"}, Choice{"rect1", "GamePlayScene4"},
                                           Choice{"rect2", "GamePlayScene5"}, Choice{"rect3", "GamePlayScene6"}),
                         [](const auto& info) { return std::string(info.param.area); });

TEST_F(SelectionTest, EntryAsksForAnInterstitialAndTheCustomersIdle) {
    std::vector<std::string> sent = hostTexts();
    // Fatal, because the next lines index both entries.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[0].find("callChartBoostInterAd"), std::string::npos);
    EXPECT_NE(sent[1].find("hideAd"), std::string::npos);
    // Collects the poses one timeline has played, in order. Nothing is forgotten during this test,
    // so each list grows from the scene's opening: the mother has two poses after 3.4 s and three
    // after 3.3 s more.
    auto posesOf = [this](const char* timeline) {
        std::vector<std::string> out;
        for (const auto& e : driver_.events.events("anim"))
            if (e.text("timeline") == timeline) out.push_back(e.text("name"));
        return out;
    };
    EXPECT_EQ(posesOf("selection.csb"), std::vector<std::string>{"ani0"});
    driver_.wait(3.4);
    EXPECT_EQ(posesOf("selectionMom.csb"), (std::vector<std::string>{"ani1", "ani0"}));
    EXPECT_EQ(posesOf("selectionDad.csb"), (std::vector<std::string>{"ani0", "ani1"}));
    EXPECT_EQ(posesOf("selectionBoy.csb"), (std::vector<std::string>{"ani1", "ani0"}));
    EXPECT_EQ(posesOf("selectionGirl.csb"), (std::vector<std::string>{"ani0", "ani1"}));
    driver_.wait(3.3);
    EXPECT_EQ(posesOf("selectionMom.csb"), (std::vector<std::string>{"ani1", "ani0", "ani1"}));
}

TEST_F(SelectionTest, WhereTwoAreasOverlapTheLowerNumberWins) {
    const engine::Box first = node("rect0")->bounds(), second = node("rect1")->bounds();
    ASSERT_TRUE(first.intersects(second)) << "the layout's mother and girl areas overlap";
    // Halfway between the second area's left edge and the first one's right edge, which lies in
    // both when rect0 is the left one. With edges at 300 and 340, say, the tap is at 320.
    tapAt({(second.x + first.right()) / 2, second.y + 10});
    EXPECT_EQ(runningScreen(), "GamePlayScene3");
}

TEST_F(SelectionTest, ATapOnNothingOnlySparkles) {
    // Both emitters are looked up once and watched through the whole touch, which works because
    // this tap does not switch the screen.
    engine::Emitter* click = emitter("particles/click_1.plist");
    engine::Emitter* trail = emitter("particles/moveParticle.plist");
    ASSERT_FALSE(click->active() || trail->active()) << "both wait for a touch";
    forget();
    driver_.down({320, 60});
    EXPECT_TRUE(click->active());
    EXPECT_TRUE(trail->active());
    driver_.move({340, 80});
    EXPECT_TRUE(tailoring_test::near(trail->position(), {340, 80})) << "the trail follows the finger";
    driver_.up({340, 80});
    EXPECT_FALSE(trail->active());
    EXPECT_TRUE(effects().empty());
    // No choice was made, so nothing may have been stored.
    EXPECT_TRUE(texts("store").empty());
    EXPECT_EQ(runningScreen(), "GamePlaySceneSelection");
}

TEST_F(SelectionTest, OnceAChoiceIsMadeNoFurtherTouchCounts) {
    forget();
    // Both touches go in before a frame runs. An ordinary tap would run a frame in between, and
    // the second touch could then meet the new screen instead of this one's guard.
    touchNow(menus_test::centreOf(node("rect1")));
    touchNow(menus_test::centreOf(node("rect2")));
    driver_.frames(1);
    EXPECT_EQ(effects(), std::vector<std::string>{"sounds/selection.mp3"});
    EXPECT_EQ(runningScreen(), "GamePlayScene4");
}

TEST_F(SelectionTest, WhileTheExitDialogIsOpenATapDoesNothing) {
    back();
    driver_.wait(0.6);
    // Comes after the dialog has opened, so that sounds from the opening are not taken for the
    // tap's.
    forget();
    tapNode("rect0");
    EXPECT_EQ(runningScreen(), "GamePlaySceneSelection");
    EXPECT_TRUE(effects().empty());
}

TEST_F(SelectionTest, HomeLeadsToTheMainMenu) {
    forget();
    tapNode("home");
    EXPECT_EQ(runningScreen(), "MainMenu");
    bool cleared = false;
    // Leaving may store other keys too, so the whole record since the tap is searched for one
    // matching write.
    for (const auto& e : driver_.events.events("store"))
        cleared = cleared || (e.text("key") == "paymentRecived" && e.text("value") == "false");
    EXPECT_TRUE(cleared) << "paymentRecived is written false";
}

}  // namespace
