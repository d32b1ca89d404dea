// The main menu's overlay: the privacy panel, the Back-key paths through the exit dialog, and
// "yes" ending the program.
#include <gtest/gtest.h>

#include "engine/nodes/menu.h"
#include "engine/nodes/scene.h"
#include "platform/main_ad.h"
#include "shell/main_menu.h"
#include "tests/drive/driver.h"
#include "tests/menus/menus_fixture.h"

using menus_test::HideAd;

namespace {

// One step of a sequence: tap a node (by path), press Back, or wait.
struct Step {
    // Picks the field that counts: target for Tap, seconds for Wait, neither for Back. The three
    // builders below fill the others with an empty or zero value.
    enum Kind { Tap, Back, Wait } kind;
    const char* target = "";
    double seconds = 0;
};
Step tapOn(const char* path) { return {Step::Tap, path, 0}; }
Step backKey() { return {Step::Back, "", 0}; }
Step waitFor(double s) { return {Step::Wait, "", s}; }

struct Sequence {
    const char* what;
    bool onMainBefore;                 // "isOnMain" left true by an earlier visit
    std::vector<Step> steps;
    std::vector<std::string> anims;    // the overlay's own timelines, in order
    bool exitShown, privacyBtnVisible;
    size_t hideAds;                    // besides the menu's own on entry
};

// Opening the dialog plays exitIn and then policyOutGoing, so one Back adds two names. In the
// third row the first Back gives that pair, the second gives another policyOutGoing, and the third
// gives exitOut. The waits of 4.1 s pass the overlay's start block; in the last row 1.0 + 3.2 =
// 4.2 s does the same with the dialog already open.
const std::vector<Sequence> sequences = {
    {"panel closed by a tap, then Back only replays its way out, and the next Back opens the dialog",
     false,
     {waitFor(4.1), tapOn("privacyBtn"), waitFor(0.6), tapOn("modal/cross"), waitFor(0.6), backKey(),
      waitFor(0.6), backKey()},
     {"policyInComing", "policyOutGoing", "policyOutGoing", "exitIn", "policyOutGoing"},
     true, false, 1},
    {"panel closed by OK works the same as by the cross", false,
     {waitFor(4.1), tapOn("privacyBtn"), waitFor(0.6), tapOn("modal/btnOk"), waitFor(0.6), backKey()},
     {"policyInComing", "policyOutGoing", "policyOutGoing"},
     false, false, 0},
    {"privacy button visible: Back opens, Back keeps the dialog open, Back closes it", false,
     {waitFor(4.1), backKey(), waitFor(0.6), backKey(), waitFor(0.6), backKey(), waitFor(0.6)},
     {"exitIn", "policyOutGoing", "policyOutGoing", "exitOut"},
     false, false, 1},
    {"after an earlier visit, closing the dialog also hides the banner", true,
     {waitFor(4.1), backKey(), waitFor(0.6), backKey(), waitFor(0.6), backKey(), waitFor(0.6)},
     {"exitIn", "policyOutGoing", "policyOutGoing", "exitOut"},
     false, false, 2},
    {"Back in the first 4 s opens the dialog; at 4 s its no button works", false,
     {waitFor(1.0), backKey(), waitFor(3.2), tapOn("exitMenu/bg/no"), waitFor(0.6)},
     {"exitIn", "policyOutGoing", "exitOut"},
     false, false, 2},
};

class MainAdBack : public menus_test::MenusFixture, public ::testing::WithParamInterface<Sequence> {};

// Keeps the names from both overlay timelines in one list, in the order they were played, so a row
// can check how the two interleave. Other timelines on the screen are dropped.
std::vector<std::string> overlayAnims(const drive::EventLog& events) {
    std::vector<std::string> out;
    for (const auto& e : events.events("anim"))
        if (e.text("timeline") == "mainAdPort.csb" || e.text("timeline") == "exitMenu.csb")
            out.push_back(e.text("name"));
    return out;
}

// Relies on the menu layer being the scene's first child. A first child of another class gives
// null, which the caller asserts on; the scene must have at least one child, as front() needs one.
mainAd* overlayOf(engine::Scene* scene) {
    auto* menu = dynamic_cast<MainMenu*>(scene->children().front());
    return menu ? menu->overlay() : nullptr;
}

TEST_P(MainAdBack, Sequence) {
    const Sequence& row = GetParam();
    // Must come before the scene is made: entering the menu writes isOnMain as true itself, so a
    // later write could not stand for an earlier visit.
    keys::isOnMain.set(row.onMainBefore);
    context_.stage.runFirst(MainMenu::createScene());
    mainAd* overlay = overlayOf(context_.stage.running());
    ASSERT_NE(overlay, nullptr);
    clearHostTexts();

    for (const Step& step : row.steps) {
        if (step.kind == Step::Tap) tap(step.target);
        if (step.kind == Step::Back) back();
        if (step.kind == Step::Wait) driver_.wait(step.seconds);
    }
    EXPECT_EQ(overlayAnims(driver_.events), row.anims);
    EXPECT_EQ(overlay->exitShown(), row.exitShown);
    EXPECT_EQ(node("privacyBtn")->visible(), row.privacyBtnVisible);
    // Compares the whole list, so it checks both number and content: a count of 2 needs exactly
    // two hideAd messages, and 0 needs no message of any kind.
    EXPECT_EQ(hostTexts(), std::vector<std::string>(row.hideAds, HideAd));
    EXPECT_FALSE(context_.stage.ended());
}

INSTANTIATE_TEST_SUITE_P(Overlay, MainAdBack, ::testing::ValuesIn(sequences),
                         [](const ::testing::TestParamInfo<Sequence>& info) {
                             // The row's index makes the name, case0 to case4, since the
                             // descriptions hold spaces and commas that a test name may not. A row
                             // inserted in the middle renames those after it.
                             return "case" + std::to_string(info.index);
                         });

class MainAdTest : public menus_test::MenusFixture {
protected:
    void start() {
        context_.stage.runFirst(MainMenu::createScene());
        driver_.wait(4.1);
    }
};

TEST_F(MainAdTest, YesEndsTheProgramWithStatusZeroAndTellsTheHostNothing) {
    start();
    back();
    driver_.wait(0.6);
    clearHostTexts();
    tap("exitMenu/bg/yes");
    EXPECT_TRUE(context_.stage.ended());
    EXPECT_EQ(context_.stage.exitStatus(), 0);
    EXPECT_EQ(texts("exit", "status"), std::vector<std::string>{"0"});
    EXPECT_TRUE(hostTexts().empty());
}

TEST_F(MainAdTest, TheDialogsButtonsAreOutOfReachWhileItIsClosed) {
    start();
    back();
    driver_.wait(0.6);
    // Measured while the dialog is open and kept as plain screen points, so they can still be
    // tapped after this scene and its nodes are replaced.
    const engine::Point yes = at("exitMenu/bg/yes"), no = at("exitMenu/bg/no");

    // A new visit: a fresh overlay, its dialog closed; the gate closes while the panel comes in,
    // and every tap is then tested against the dialog's buttons.
    context_.stage.replace(MainMenu::createScene(), 0);
    driver_.wait(4.2);
    forget();
    tap("privacyBtn");
    EXPECT_FALSE(keys::touchState.get());
    // The first pair of taps falls while the gate is closed, the second after the panel has gone.
    // A "yes" that answered would end the stage, and a "no" that played the dialog's way out would
    // show as exitOut below.
    driver_.tap(yes);
    driver_.tap(no);
    driver_.wait(0.6);
    tap("modal/cross");
    driver_.wait(0.6);
    driver_.tap(yes);
    driver_.tap(no);
    EXPECT_FALSE(context_.stage.ended());
    EXPECT_EQ(overlayAnims(driver_.events), (std::vector<std::string>{"policyInComing", "policyOutGoing"}));
}

TEST_F(MainAdTest, TheBackKeyIsGoneWithTheMenu) {
    start();
    leaveForABareScene();
    back();
    EXPECT_EQ(driver_.events.count("anim"), 0u);
    EXPECT_EQ(driver_.events.count("store"), 0u);
    EXPECT_TRUE(hostTexts().empty());
}

// Two roads reopen the gate while the dialog is still shown: the overlay's 4 s start block ending,
// and a second Back press (which takes the privacy panel's way out). Neither may let the menu's own
// buttons answer under the dialog; "no" still closes it, and then they answer again.
struct DialogRoad {
    const char* what;
    std::vector<Step> steps;
};

const DialogRoad dialogRoads[] = {
    {"Back before the 4 s mark", {waitFor(1.0), backKey(), waitFor(3.2)}},
    {"a second Back", {waitFor(4.1), backKey(), waitFor(0.6), backKey(), waitFor(0.6)}},
};

class MainMenuUnderDialog : public menus_test::MenusFixture, public ::testing::WithParamInterface<DialogRoad> {};

TEST_P(MainMenuUnderDialog, TheMenusButtonsRefuseTouchesWhileTheDialogIsShown) {
    // Starts on, so that a press of the sound button shows as a change to false.
    keys::soundState.set(true);
    context_.stage.runFirst(MainMenu::createScene());
    auto* menu = dynamic_cast<MainMenu*>(context_.stage.running()->children().front());
    ASSERT_NE(menu, nullptr);
    // Handles Back and Wait only; a Tap step in a road would be passed over silently.
    for (const Step& step : GetParam().steps) {
        if (step.kind == Step::Back) back();
        if (step.kind == Step::Wait) driver_.wait(step.seconds);
    }
    // Both must hold or the refusals below prove nothing: without the dialog there is no reason to
    // refuse, and an unarmed play button would ignore the tap anyway.
    ASSERT_TRUE(menu->overlay()->exitShown());
    ASSERT_TRUE(menu->playArmed());
    forget();

    const engine::Point sound = menus_test::centreOf(menu->soundButton());
    driver_.tap(sound);
    tap("mainPage/privacyPolicy");
    tap("mainPage/playBtn");
    // Longer than the 1.5 s that play takes to reach the intro, so a start made under the dialog
    // would show in the running screen.
    driver_.wait(2.0);
    EXPECT_TRUE(keys::soundState.get()) << "the sound button answered under the dialog";
    EXPECT_EQ(driver_.events.count("url"), 0u) << "the privacy page opened under the dialog";
    EXPECT_EQ(runningScreen(), "MainMenu") << "play started the intro under the dialog";
    EXPECT_TRUE(effects().empty());

    tap("exitMenu/bg/no");
    driver_.wait(0.6);
    EXPECT_FALSE(menu->overlay()->exitShown());
    driver_.tap(sound);
    EXPECT_FALSE(keys::soundState.get()) << "the menu answers again once the dialog is closed";
}

INSTANTIATE_TEST_SUITE_P(Overlay, MainMenuUnderDialog, ::testing::ValuesIn(dialogRoads),
                         [](const ::testing::TestParamInfo<DialogRoad>& info) {
                             return "road" + std::to_string(info.index);
                         });

}  // namespace
