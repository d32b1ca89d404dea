// The level-end popup: nothing before it is ready, the selection sound on every touch after, a
// next button the animation still hides, and where home, next and replay lead from each level.
#include <gtest/gtest.h>

#include "engine/nodes/scene.h"
#include "platform/exit_menu.h"
#include "shell/level_up.h"
#include "tests/drive/driver.h"
#include "tests/menus/menus_fixture.h"

namespace {

constexpr int ExitDialogZ = 100;
const engine::Point Nowhere{20, 20};   // on the popup's shade, off every button

class LevelUpFixture : public menus_test::MenusFixture {
protected:
    // The scene a level ends in, with its popup shown the way the scenes show it.
    LevelUp* open(int level, bool withExitDialog = false) {
        engine::Scene* scene = engine::Scene::make();
        BareScreen* host = BareScreen::make();
        scene->add(host);
        if (withExitDialog) host->add(exitMenu::createExitMenu(nullptr, host), ExitDialogZ);
        LevelUp* popup = LevelUp::createLevelUp(nullptr, host, level);
        host->add(popup, LevelUp::ZOrder);
        context_.stage.runFirst(scene);
        if (level == 6) popup->showGameEnd();
        else popup->showLevelEnd();
        return popup;
    }
    // True when a touch has asked for `screen`: it runs now, or this build lacks it and the scene
    // directory said so.
    bool switchedTo(const std::string& screen) {
        if (runningScreen() == screen) return true;
        for (const auto& line : texts("error", "text"))
            if (line.find("\"" + screen + "\"") != std::string::npos) return true;
        return false;
    }
};

class LevelUpTest : public LevelUpFixture {};

TEST_F(LevelUpTest, TouchesBeforeReadyDoNothingAfterReadyEveryTouchSounds) {
    LevelUp* popup = open(0);
    EXPECT_EQ(effects(), std::vector<std::string>{"sounds/completion.mp3"});
    driver_.wait(1.0);
    ASSERT_TRUE(node("home")->visible());
    tap("home");
    EXPECT_EQ(effects().size(), 1u) << "not even the click sound";
    EXPECT_EQ(runningScreen(), "BareScreen");

    driver_.wait(0.7);
    ASSERT_TRUE(popup->ready());
    forget();
    driver_.tap(Nowhere);
    EXPECT_EQ(texts("stop-effects").size(), 1u);
    EXPECT_EQ(effects(), std::vector<std::string>{"sounds/selection.mp3"});
    EXPECT_EQ(runningScreen(), "BareScreen");

    driver_.wait(1.0);  // "ani1" is over: the popup stays as it ended
    EXPECT_FLOAT_EQ(node("black/bg")->scaleX(), 1.0f);
    EXPECT_TRUE(node("next")->visible());
}

TEST_F(LevelUpTest, TheGameEndIsReadySoonerAndSilent) {
    LevelUp* popup = open(6);
    EXPECT_TRUE(effects().empty());
    driver_.wait(1.1);
    EXPECT_FALSE(popup->ready());
    driver_.wait(0.1);
    EXPECT_TRUE(popup->ready());
    EXPECT_TRUE(node("next")->visible());
}

TEST_F(LevelUpTest, NextStillHiddenByTheAnimationDoesNothing) {
    LevelUp* popup = open(1);
    driver_.wait(1.7);
    ASSERT_TRUE(popup->ready());
    ASSERT_FALSE(node("next")->visible()) << "the layout brings next in just after the popup is ready";
    forget();
    tap("next");
    driver_.frames(1);
    EXPECT_EQ(effects(), std::vector<std::string>{"sounds/selection.mp3"});
    EXPECT_EQ(runningScreen(), "BareScreen");
    EXPECT_EQ(driver_.events.count("error"), 0u);
}

TEST_F(LevelUpTest, NumbersOutsideTheTableLeadNowhere) {
    LevelUp* popup = open(5);
    for (int n : {8, 42, -1}) popup->runSceneNumber(n);
    driver_.frames(2);
    EXPECT_EQ(runningScreen(), "BareScreen");
    EXPECT_EQ(driver_.events.count("error"), 0u);
}

struct Lead {
    int level;
    const char* button;
    const char* screen;
};

const Lead leads[] = {
    {0, "home", "MainMenu"},               {0, "next", "GamePlayScene1"},
    {0, "replay", "GamePlaySceneIntro"},   {1, "home", "MainMenu"},
    {1, "next", "GamePlayScene2"},         {1, "replay", "GamePlayScene1"},
    {3, "home", "GamePlaySceneSelection"}, {3, "next", "GamePlayScene4"},
    {3, "replay", "GamePlayScene3"},       {4, "next", "GamePlayScene5"},
    {5, "next", "GamePlayScene6"},         {6, "home", "GamePlaySceneSelection"},
    {6, "next", "GamePlaySceneSelection"}, {6, "replay", "GamePlayScene6"},
};

class LevelUpLeads : public LevelUpFixture, public ::testing::WithParamInterface<Lead> {};

TEST_P(LevelUpLeads, ButtonLeadsToItsScene) {
    const Lead& row = GetParam();
    open(row.level);
    driver_.wait(2.0);
    ASSERT_TRUE(node(row.button)->visible());
    tap(row.button);
    driver_.frames(1);
    EXPECT_TRUE(switchedTo(row.screen)) << "level " << row.level << " " << row.button << " -> "
                                        << row.screen << " (running " << runningScreen() << ")";
}

INSTANTIATE_TEST_SUITE_P(Popup, LevelUpLeads, ::testing::ValuesIn(leads),
                         [](const ::testing::TestParamInfo<Lead>& info) {
                             return "level" + std::to_string(info.param.level) + "_" + info.param.button;
                         });

// The exit dialog opened over a ready popup owns the touches: the popup's buttons wait until it is
// closed, so the scene they lead to never starts with the dialog's flag still up (the customer
// selection would then refuse every tap).
const Lead underTheDialog[] = {
    {3, "home", "GamePlaySceneSelection"},
    {6, "next", "GamePlaySceneSelection"},
};

class LevelUpUnderExitDialog : public LevelUpFixture, public ::testing::WithParamInterface<Lead> {};

TEST_P(LevelUpUnderExitDialog, ButtonsWaitForTheDialogAndTheSceneTheyOpenAnswers) {
    const Lead& row = GetParam();
    open(row.level, true);
    driver_.wait(2.0);
    back();
    driver_.wait(0.6);
    ASSERT_TRUE(keys::touchStateParentScene.get());
    tap(row.button);
    driver_.frames(1);
    EXPECT_EQ(runningScreen(), "BareScreen") << row.button << " works under the exit dialog";

    back();
    driver_.wait(0.6);
    tap(row.button);
    driver_.frames(1);
    ASSERT_EQ(runningScreen(), row.screen);
    tap("rect1");
    driver_.frames(1);
    EXPECT_EQ(runningScreen(), "GamePlayScene4") << "the selection ignores a tap on the girl";
}

INSTANTIATE_TEST_SUITE_P(Popup, LevelUpUnderExitDialog, ::testing::ValuesIn(underTheDialog),
                         [](const ::testing::TestParamInfo<Lead>& info) {
                             return "level" + std::to_string(info.param.level) + "_" + info.param.button;
                         });

}  // namespace
