// The whole morning from the main menu's play button to scene 1, as a child plays it: a tool put
// down halfway and picked up again, every hint followed, the popup's next button. Nothing may
// report an error on the way.
#include <gtest/gtest.h>

#include <string>

#include "shell/level_up.h"
#include "shell/main_menu.h"
#include "tests/story/intro_fixture.h"

namespace {

class IntroWalkthrough : public intro_test::IntroFixture {
protected:
    void waitFor(const std::string& screen, double seconds) {
        for (long frame = 0; frame < framesFor(seconds) && runningScreen() != screen; ++frame)
            driver_.frames(1);
        ASSERT_EQ(runningScreen(), screen);
    }
    std::string errors() {
        std::string all;
        for (const std::string& line : texts("error", "text")) all += line + "\n";
        return all;
    }
};

TEST_F(IntroWalkthrough, FromThePlayButtonThroughTheMorningToSceneOne) {
    context_.stage.runFirst(newScene("MainMenu"));
    auto* menu = dynamic_cast<MainMenu*>(context_.stage.running()->children().front());
    ASSERT_NE(menu, nullptr);
    for (int frame = 0; frame < 300 && !menu->playArmed(); ++frame) driver_.frames(1);
    ASSERT_TRUE(menu->playArmed());
    driver_.wait(4.1);  // the menu's overlay lets touches through after 4 s
    driver_.tap(at("mainPage/playBtn"));
    ASSERT_NO_FATAL_FAILURE(waitFor("GamePlaySceneIntro", 3.0));
    mark();

    // The soap is put down halfway and taken up again; the rest goes in one go.
    ASSERT_NO_FATAL_FAILURE(toSoap());
    rub("part2/soap", 120);
    lift();
    driver_.wait(1.0);
    driver_.down(at("part2/soap"));
    const int rest = rubToEnd(scene()->soap);
    EXPECT_EQ(rest, 131) << "the second pick-up does not go on from the first";
    mark();
    lift();
    untilSet(scene()->showerReady, 2.0, "the shower");
    mark();
    driver_.tap(at("part2/shower"));
    untilSet(scene()->towel.ready, 3.67, "the towel");
    driver_.down(at("part2/towelW"));
    rubToEnd(scene()->towel);
    mark();
    lift();
    untilSet(scene()->brush.ready, 1.5, "the brush");
    driver_.down(at("part2/brushW"));
    rubToEnd(scene()->brush);
    mark();
    lift();
    untilSet(scene()->glass.ready, 0.5, "the glass");
    rub("part2/glass", 1);
    mark();
    lift();
    untilSet(scene()->dressReady[0], 6.33, "the first dressing button");
    for (int b = 0; b < 4; ++b) {
        if (b > 0) untilSet(scene()->dressReady[b], 1.0, "a dressing button");
        driver_.tap(at("btn" + std::to_string(b)));
    }
    driver_.wait(1.0 + 1.67 + 0.1);  // the popup comes, then its buttons answer
    LevelUp* popup = nullptr;
    for (engine::Node* child : scene()->children())
        if (auto* found = dynamic_cast<LevelUp*>(child)) popup = found;
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->ready());
    EXPECT_EQ(errors(), "");

    driver_.tap(at("levelUp/black/bg/next"));
    ASSERT_NO_FATAL_FAILURE(waitFor("GamePlayScene1", 2.0));
}

}  // namespace
