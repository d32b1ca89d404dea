// The game scenes' quit dialog: Back slides it in and out, "yes" waits for the opening, "no"
// closes it, and the two flags follow half a second behind the animations.
#include <gtest/gtest.h>

#include "engine/nodes/scene.h"
#include "platform/exit_menu.h"
#include "tests/drive/driver.h"
#include "tests/menus/menus_fixture.h"

namespace {

constexpr float DialogGlobalZ = 10;
constexpr int DialogZ = 100;

class ExitMenuTest : public menus_test::MenusFixture {
protected:
    // A host scene with its dialog, as the game scenes make them on entry.
    void SetUp() override {
        engine::Scene* scene = engine::Scene::make();
        host_ = BareScreen::make();
        scene->add(host_);
        dialog_ = exitMenu::createExitMenu(nullptr, host_);
        // A fatal failure here leaves SetUp before the null dialog is used, and the test body is
        // then skipped.
        ASSERT_NE(dialog_, nullptr);
        dialog_->setGlobalZ(DialogGlobalZ);
        host_->add(dialog_, DialogZ);
        context_.stage.runFirst(scene);
        // Lets the scene run a frame before a test sends it keys.
        driver_.frames(1);
    }
    // Both flags in one string, so a failed comparison shows the pair as it stood at that moment.
    std::string flags() {
        return std::string("statusExit=") + (keys::statusExit.get() ? "1" : "0") +
               " touchStateParentScene=" + (keys::touchStateParentScene.get() ? "1" : "0");
    }
    // The names keep the order the animations started in; those of other timelines are left out.
    std::vector<std::string> dialogAnims() {
        std::vector<std::string> out;
        for (const auto& e : driver_.events.events("anim"))
            if (e.text("timeline") == "exitMenu.csb") out.push_back(e.text("name"));
        return out;
    }
    BareScreen* host_ = nullptr;
    exitMenu* dialog_ = nullptr;
};

TEST_F(ExitMenuTest, YesWaitsHalfASecondAfterTheOpeningBeganThenQuits) {
    back();
    // On opening, the parent's flag goes up with the key itself; only statusExit lags.
    EXPECT_EQ(flags(), "statusExit=0 touchStateParentScene=1");
    driver_.wait(0.2);
    // On its way in: a tap on it is still ignored.
    tap("exitMenu/bg/yes");
    EXPECT_FALSE(context_.stage.ended());
    driver_.wait(0.2);
    EXPECT_EQ(flags(), "statusExit=1 touchStateParentScene=1");

    // The same tap as before, answered now that statusExit is up.
    tap("exitMenu/bg/yes");
    EXPECT_TRUE(context_.stage.ended());
    EXPECT_EQ(context_.stage.exitStatus(), 0);
    EXPECT_EQ(texts("exit", "status"), std::vector<std::string>{"0"});
    EXPECT_TRUE(hostTexts().empty()) << "the dialog never talks to the host";
}

TEST_F(ExitMenuTest, ASecondBackWhileOpeningReplaysTheOpeningThenBackCloses) {
    back();
    driver_.wait(0.2);
    // Only 0.2 s in, statusExit is still 0, so this Back starts "exitIn" over instead of closing.
    back();
    driver_.wait(0.6);
    EXPECT_EQ(flags(), "statusExit=1 touchStateParentScene=1");
    // Taken while the dialog is open, to touch the same spots once it has slid away.
    const engine::Point yes = at("exitMenu/bg/yes"), no = at("exitMenu/bg/no");

    back();
    driver_.wait(0.4);
    EXPECT_EQ(flags(), "statusExit=1 touchStateParentScene=1") << "still closing";
    // 0.4 s and 0.1 s make up the half second, after which both flags drop together.
    driver_.wait(0.1);
    EXPECT_EQ(flags(), "statusExit=0 touchStateParentScene=0");
    EXPECT_EQ(dialogAnims(), (std::vector<std::string>{"exitIn", "exitIn", "exitOut"}));

    // Closed again: where its buttons were, nothing answers.
    driver_.tap(yes);
    driver_.tap(no);
    EXPECT_FALSE(context_.stage.ended());
    // A "no" that still answered would have added a fourth animation, a second "exitOut".
    EXPECT_EQ(dialogAnims().size(), 3u);
    EXPECT_TRUE(hostTexts().empty());
}

TEST_F(ExitMenuTest, NoClosesTheDialogAndClearsBothFlagsHalfASecondLater) {
    back();
    driver_.wait(0.6);
    tap("exitMenu/bg/no");
    // The closing animation starts with the tap, while both flags stay up for the half second that
    // follows.
    EXPECT_EQ(dialogAnims(), (std::vector<std::string>{"exitIn", "exitOut"}));
    driver_.wait(0.4);
    EXPECT_EQ(flags(), "statusExit=1 touchStateParentScene=1");
    driver_.wait(0.1);
    EXPECT_EQ(flags(), "statusExit=0 touchStateParentScene=0");
    back();
    EXPECT_EQ(dialogAnims().back(), "exitIn") << "Back opens it again";
}

TEST_F(ExitMenuTest, OtherKeysAreIgnored) {
    driver_.key(engine::Key::Other);
    driver_.wait(0.6);
    EXPECT_EQ(flags(), "statusExit=0 touchStateParentScene=0");
    // Backspace counts as Back. The single "exitIn" also shows that the other key started no
    // animation.
    driver_.key(engine::Key::Backspace);
    EXPECT_EQ(dialogAnims(), std::vector<std::string>{"exitIn"});
}

TEST_F(ExitMenuTest, TheBackKeyIsGoneWithTheScene) {
    leaveForABareScene();
    back();
    // Longer than the half-second delay, so a late flag write would be caught as well.
    driver_.wait(0.6);
    // Events are counted instead of reading the flags, because a write that left a flag at 0 would
    // not show in its value.
    EXPECT_EQ(driver_.events.count("store"), 0u);
    EXPECT_EQ(driver_.events.count("anim"), 0u);
}

}  // namespace
