// The optional grown-up check: off, the privacy page and the exit dialogs' "yes" answer at once as
// they always have; on, each first asks a grown-up to hold a button for 3 s, and nothing under the
// panel answers meanwhile.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/nodes/progress_bar.h"
#include "engine/nodes/scene.h"
#include "shell/main_menu.h"
#include "shell/parental_gate.h"
#include "shell/scene_directory.h"
#include "tests/menus/menus_fixture.h"

namespace {

class ParentalGateTest : public menus_test::MenusFixture {
protected:
    void TearDown() override { ParentalGate::setEnabled(false); }

public:  // the steps and checks a table of cases names
    void mainMenu() {
        context_.stage.runFirst(MainMenu::createScene());
        driver_.wait(4.1);  // the overlay's first block
    }
    void mainMenuDialog() {
        mainMenu();
        back();
        driver_.wait(0.6);
    }
    // A customer scene past its loading overlay, with its exit dialog open.
    void gameSceneDialog() {
        context_.stage.runFirst(newScene("GamePlayScene3"));
        driver_.wait(4.6);
        back();
        driver_.wait(0.6);
    }
    engine::Node* gate() { return menus_test::findPath(context_.stage.running(), "parentalGate"); }
    size_t urls() { return driver_.events.count("url"); }
    bool quit() { return context_.stage.ended(); }
    // The finger on the gate's button for `seconds`, then lifted.
    void hold(double seconds) {
        const engine::Point button = at("parentalGate/hold");
        driver_.down(button);
        driver_.wait(seconds);
        driver_.up(button);
    }
};

// Where the check stands: what asks for it, and whether that step has been taken.
struct Asked {
    const char* name;
    void (ParentalGateTest::*reach)();
    const char* tap;
    bool (*done)(ParentalGateTest&);
};

void PrintTo(const Asked& asked, std::ostream* os) { *os << asked.name; }

const Asked AskedCases[] = {
    {"privacyPage", &ParentalGateTest::mainMenu, "mainPage/privacyPolicy",
     [](ParentalGateTest& t) { return t.urls() == 1; }},
    {"mainMenuQuit", &ParentalGateTest::mainMenuDialog, "exitMenu/bg/yes",
     [](ParentalGateTest& t) { return t.quit(); }},
    {"gameSceneQuit", &ParentalGateTest::gameSceneDialog, "exitMenu/bg/yes",
     [](ParentalGateTest& t) { return t.quit(); }},
};

class EachAsk : public ParentalGateTest, public ::testing::WithParamInterface<Asked> {
protected:
    void reach() { (this->*GetParam().reach)(); }
    bool done() { return GetParam().done(*this); }
};

TEST_P(EachAsk, OffItAnswersAtOnce) {
    reach();
    tap(GetParam().tap);
    EXPECT_TRUE(done());
    EXPECT_EQ(gate(), nullptr);
}

TEST_P(EachAsk, OnItWaitsForAButtonHeldThreeSeconds) {
    ParentalGate::setEnabled(true);
    reach();
    tap(GetParam().tap);
    EXPECT_FALSE(done()) << "answered without asking";
    ASSERT_NE(gate(), nullptr);

    hold(ParentalGate::HoldSeconds - 0.2);
    EXPECT_FALSE(done()) << "a hold too short let it through";
    ASSERT_NE(gate(), nullptr);
    auto* bar = engine::as<engine::ProgressBar>(menus_test::findPath(gate(), "bar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->percent(), 0) << "the bar does not empty when the finger lifts";

    hold(ParentalGate::HoldSeconds + 0.1);
    EXPECT_TRUE(done());
    if (!quit()) {
        EXPECT_EQ(gate(), nullptr) << "the panel stays";
    }
}

TEST_P(EachAsk, OnATapBesideTheButtonClosesItAndNothingUnderItAnswers) {
    ParentalGate::setEnabled(true);
    reach();
    tap(GetParam().tap);
    ASSERT_NE(gate(), nullptr);
    const engine::Point asked = at(GetParam().tap);
    engine::Node* button = menus_test::findPath(gate(), "hold");
    ASSERT_FALSE(button->bounds().contains(gate()->toLocal(asked))) << "the asking button lies under the panel's";
    forget();
    driver_.tap(asked);  // under the panel, beside its button
    EXPECT_EQ(gate(), nullptr);
    EXPECT_FALSE(done());
    EXPECT_TRUE(effects().empty()) << "the screen under the panel answered";
    driver_.wait(ParentalGate::HoldSeconds + 0.1);
    EXPECT_FALSE(done());
}

INSTANTIATE_TEST_SUITE_P(Steps, EachAsk, ::testing::ValuesIn(AskedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParentalGateTest, BackClosesThePanel) {
    ParentalGate::setEnabled(true);
    mainMenu();
    tap("mainPage/privacyPolicy");
    ASSERT_NE(gate(), nullptr);
    back();
    EXPECT_EQ(gate(), nullptr);
    EXPECT_EQ(urls(), 0u);
}

}  // namespace
