// The intro as a child plays it: the alarm clock, the bathroom tools with their progress, their
// shared rub counter and their releases, the glass, the dressing taps, and the ways out.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/listeners.h"
#include "shell/keys.h"
#include "shell/level_up.h"
#include "shell/main_menu.h"
#include "tests/story/intro_fixture.h"

namespace {

using intro_test::IntroFixture;

// Compares each axis on its own within 0.01, so float rounding at the end of a slide does not fail
// a position check.
bool near(engine::Point a, engine::Point b) {
    return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f;
}

// Opens the intro before each test. The ways-out suite further down derives from IntroFixture
// instead and has to call open() itself.
class IntroTest : public IntroFixture {
protected:
    void SetUp() override { open(); }

    // Counts the log entries for one animation on the bathroom's timeline; each matching event
    // adds 1 through the bool. The count reaches back to the last events.clear(), so tests that
    // care about one step take a value before it and compare the difference.
    size_t bathroomPlayed(const std::string& animation) {
        size_t n = 0;
        for (const auto& e : driver_.events.events("anim"))
            n += e.text("timeline") == "introPart2.csb" && e.text("name") == animation;
        return n;
    }
};

// Brackets the alarm between two frames: silent one frame before 8.17 s, ringing on the next. It
// then shows that one tap stops the alarm and starts the way to the bathroom, while a tap too
// early or a second one does nothing.
TEST_F(IntroTest, TheClockRingsAt817SecondsAndAnswersOneTap) {
    until(8.0);
    driver_.tap(at("clockRect"));
    EXPECT_EQ(animated("tailorAwake"), 0u) << "a tap before the alarm wakes her";
    EXPECT_EQ(played("sounds/item-Pick.mp3"), 0u);

    // The loop compares the stage's absolute frame number with the mark, so any frames the early
    // tap used up do not shift the moment that is checked.
    const long ringsAt = framesFor(8.17);
    while (context_.stage.frames() < mark_ + ringsAt - 1) driver_.frames(1);
    EXPECT_EQ(played("sounds/intro/clock.mp3"), 0u) << "the alarm rings early";
    EXPECT_FALSE(scene()->clockReady);
    driver_.frames(1);
    const engine::Event* alarm = driver_.events.find("effect", "file", "sounds/intro/clock.mp3");
    ASSERT_NE(alarm, nullptr) << "no alarm at 8.17 s";
    EXPECT_EQ(alarm->text("loop"), "true");
    EXPECT_TRUE(scene()->clockReady);
    EXPECT_EQ(animated("clockRing"), 1u);

    // Empties the log so that the counts below belong to the answering tap alone. The alarm itself
    // is no longer in it.
    driver_.events.clear();
    driver_.tap(at("clockRect"));
    EXPECT_EQ(texts("stop-effects").size(), 1u) << "the alarm goes on";
    EXPECT_EQ(played("sounds/item-Pick.mp3"), 1u);
    EXPECT_EQ(animated("tailorAwake"), 1u);
    EXPECT_FALSE(scene()->clockReady);

    // The count must still be 1 after this tap: the first one cleared clockReady, and that flag is
    // what makes the clock answer.
    driver_.tap(at("clockRect"));
    EXPECT_EQ(played("sounds/item-Pick.mp3"), 1u) << "a second tap on the clock answers";

    mark();
    until(1.0);
    EXPECT_EQ(animated("part2Come"), 1u);
    untilSet(scene()->soap.ready, 2.0, "the soap");
    EXPECT_TRUE(near(node("part2")->position(), {0, 0})) << "the bathroom is not at rest";
    EXPECT_EQ(node("part2")->scaleX(), 1.0f);
    EXPECT_EQ(bathroomPlayed("ani0"), 1u) << "no soap hint";
}

// Each working move adds 1 to the foam's opacity and 1 to rubCount. Forty moves, a release and ten
// more must therefore read start + 50 and 50, which shows that neither value is reset by letting
// go.
TEST_F(IntroTest, TheSoapKeepsItsProgressOverAReleaseAndGoesHome) {
    ASSERT_NO_FATAL_FAILURE(toSoap());
    engine::Node* foam = face("soap");
    const uint8_t start = foam->opacity();

    // Dragged beside the girl: it only moves.
    driver_.down(at("part2/soap"));
    // A move outside the work zone carries the soap to the finger but is not a working move, so
    // foam and counter stay as they were.
    driver_.move({100, 420});
    EXPECT_EQ(foam->opacity(), start);
    EXPECT_EQ(scene()->rubCount, 0);
    EXPECT_TRUE(near(node("part2/soap")->position(), {100, 420}));

    work(40);
    // One step of opacity per working move. The same 40 moves pass the sound's pace of 20 twice,
    // hence two plays below.
    EXPECT_EQ(foam->opacity(), start + 40);
    EXPECT_EQ(node("part2/handP")->opacity(), 0) << "the hint hand stays while she is washed";
    EXPECT_EQ(played("sounds/intro/rubbing_soap.mp3"), 2u) << "the soap sound keeps no pace of 20";

    // The hint has already played when the soap became ready, so its return is measured against
    // this earlier count.
    const size_t hints = bathroomPlayed("ani0");
    mark();
    lift();
    EXPECT_FALSE(scene()->soap.held);
    EXPECT_TRUE(scene()->soap.ready);
    EXPECT_EQ(node("part2/handP")->opacity(), 255);
    EXPECT_EQ(played("sounds/pop_up_close.mp3"), 1u);
    // Half a second for the slide home, plus two thirtieths of a second so that the arrival and
    // the hint that follows it have been handled.
    until(0.5 + 2.0 / 30);
    EXPECT_TRUE(near(node("part2/soap")->position(), {137.21f, 144.95f})) << "the soap is not home";
    EXPECT_EQ(bathroomPlayed("ani0"), hints + 1) << "the soap hint does not come back";

    // rub() presses on the soap where it now lies, so this pick-up also depends on the slide home
    // having ended.
    rub("part2/soap", 10);
    EXPECT_EQ(foam->opacity(), start + 50) << "the progress went with the release";
    EXPECT_EQ(scene()->rubCount, 50);
}

// A modal dialog must freeze the tool in the hand: moves neither wash nor drag it. Lifting the
// finger still has to end the hold, or the soap would stay held once the dialog is closed.
TEST_F(IntroTest, TheHeldSoapDoesNothingUnderTheExitDialogAndGoesHomeWhenLifted) {
    ASSERT_NO_FATAL_FAILURE(toSoapHeld());
    engine::Node* foam = face("soap");
    const uint8_t foamed = foam->opacity();
    const engine::Point held = node("part2/soap")->position();
    ASSERT_NO_FATAL_FAILURE(openExitDialog());
    // The walkthrough needs 251 working moves for the whole soap, so 300 on top of the 3 already
    // made would finish it if the dialog let them through.
    work(300);
    EXPECT_EQ(foam->opacity(), foamed) << "she is washed under the dialog";
    // The 3 are the moves made by toSoapHeld() before the dialog opened.
    EXPECT_EQ(scene()->rubCount, 3);
    EXPECT_TRUE(scene()->soap.ready) << "the soap finished under the dialog";
    EXPECT_TRUE(near(node("part2/soap")->position(), held)) << "the soap followed the finger";
    mark();
    lift();
    EXPECT_FALSE(scene()->soap.held);
    until(0.5 + 2.0 / 30);
    EXPECT_TRUE(near(node("part2/soap")->position(), {137.21f, 144.95f})) << "the soap is not home";
}

// rubCount is shared by the tools. It has to survive a release, so that the sound keeps its pace,
// and go back to 0 on completion, so that the next tool does not start in the middle of a count.
TEST_F(IntroTest, TheRubCounterOutlivesAReleaseButNotACompletion) {
    ASSERT_NO_FATAL_FAILURE(toTowel());
    EXPECT_EQ(scene()->rubCount, 0) << "the soap's completion leaves the counter";
    const std::string sound = "sounds/intro/towel_use.mp3";

    // 15 moves, a release and 4 more make 19, still silent; the single move after them is the 20th
    // and must sound.
    rub("part2/towelW", 15);
    lift();
    driver_.wait(1.0);
    rub("part2/towelW", 4);
    EXPECT_EQ(played(sound), 0u);
    work(1);
    EXPECT_EQ(played(sound), 1u) << "the 20th working move, over a release, is silent";
}

// A release starts a slide that ends by swapping the held towel for its resting picture and
// bringing back the hint. Picking the towel up during that slide has to cancel both the movement
// and what follows it.
TEST_F(IntroTest, ATowelCaughtAgainOnItsWayHomeStaysInTheHand) {
    ASSERT_NO_FATAL_FAILURE(toTowel());
    rub("part2/towelW", 5);
    lift();
    // Shorter than the half-second slide, so the towel is still on its way when it is caught. With
    // the 0.6 s wait below, the old slide's end is well past.
    driver_.wait(0.2);
    const size_t idleHints = bathroomPlayed("ani1");
    rub("part2/towelW", 1);
    driver_.wait(0.6);  // past the release's slide home
    EXPECT_TRUE(scene()->towel.held);
    EXPECT_TRUE(node("part2/towelW")->visible()) << "the towel in the hand was put away";
    EXPECT_FALSE(node("part2/towelBtn")->visible());
    EXPECT_EQ(bathroomPlayed("ani1"), idleHints) << "the idle hint came back while held";
    work(1);
    // work(1) puts the finger 8 to the left of the zone's centre, so a towel that follows it is
    // off by 8 in all. A slide still running would pull it further away than the 10 allowed.
    const engine::Point off = node("part2/towelW")->position() - at("part2/rect");
    EXPECT_LT(std::fabs(off.x) + std::fabs(off.y), 10.0f) << "the slide home pulls against the finger";
}

// Pins the exact length of the task: 245 working moves leave the towel ready, and one more
// finishes it. It also checks the state the shower hands over, with full drops and no foam,
// because the towel starts from there.
TEST_F(IntroTest, TheTowelDriesHerOnIts246thWorkingMoveAfterTheShower) {
    ASSERT_NO_FATAL_FAILURE(toTowel());
    for (int d = 0; d < 4; ++d)
        EXPECT_EQ(face("waterDrop" + std::to_string(d))->opacity(), 255) << "drop " << d << " after the shower";
    EXPECT_EQ(face("soap")->opacity(), 0) << "the shower leaves the foam";

    rub("part2/towelW", 245);
    EXPECT_TRUE(scene()->towel.ready) << "the towel is done early";
    EXPECT_EQ(played("sounds/dressing/8.mp3"), 0u);
    EXPECT_FALSE(node("part2/towelBtn")->visible());

    mark();
    work(1);
    EXPECT_FALSE(scene()->towel.ready) << "the 246th working move does not finish the towel";
    EXPECT_FALSE(scene()->towel.held);
    EXPECT_EQ(scene()->rubCount, 0);
    EXPECT_EQ(played("sounds/dressing/8.mp3"), 1u);
    EXPECT_EQ(played("sounds/completion.mp3"), 3u);  // the soap, the shower and the towel
    // The completing move has already cleared held, so lifting the finger afterwards must not
    // count as a release: no closing sound. None of the steps up to here released an unfinished
    // tool either, so the total is 0.
    lift();
    EXPECT_EQ(played("sounds/pop_up_close.mp3"), 0u) << "a finished tool is released";
    // The towel slides to its place first and only then gives way to towelBtn, so the swap is
    // checked after the half second.
    until(0.5 + 1.0 / 30);
    EXPECT_TRUE(near(node("part2/towelW")->position(), {488.65f, 152.32f}));
    EXPECT_FALSE(node("part2/towelW")->visible());
    EXPECT_TRUE(node("part2/towelBtn")->visible());
    EXPECT_EQ(bathroomPlayed("newToolCome"), 1u);
}

// Opacity is an unsigned byte. Taking 5 from 3 without a stop at 0 would wrap round to 254 and
// show the dirty mouth again at nearly full strength.
TEST_F(IntroTest, AFadingPieceStopsAtClearInsteadOfComingBack) {
    ASSERT_NO_FATAL_FAILURE(toBrush());
    // The dirty mouth fades with the work zone; one that starts fainter must stay clear.
    face("openMouthDirty")->setOpacity(3);
    rub("part2/brushW", 5);
    EXPECT_EQ(face("openMouthDirty")->opacity(), 0);
    // The zone started at 255 and lost one step for each of the 5 moves, which proves that the
    // moves worked although the mouth had nothing left to lose.
    EXPECT_EQ(node("part2/rect")->opacity(), 250);
}

TEST_F(IntroTest, APhotoDuringATaskStillLetsTheTouchReachTheTask) {
    ASSERT_NO_FATAL_FAILURE(toClock());
    // The clock's tap area laid under the capture button: one touch takes the photo and wakes her.
    engine::Node* clockRect = node("clockRect");
    const engine::Extent size = clockRect->size();
    // Half the size is taken off each axis so that the middle of the tap area, not its corner,
    // comes under the button.
    clockRect->setPosition(at("capture") - engine::Point(size.width / 2, size.height / 2));
    engine::Touch touch;
    touch.location = touch.start = touch.previous = at("capture");
    // Calls the scene directly instead of using the driver, because the return value, whether the
    // touch is claimed, is part of what is checked.
    EXPECT_TRUE(scene()->touchBegan(touch));
    EXPECT_EQ(played("sounds/Camera.mp3"), 1u);
    EXPECT_FALSE(scene()->clockReady) << "the photo took the clock's turn";
    EXPECT_EQ(animated("tailorAwake"), 1u);
}

// The end of the brushing is decided by the opacity of the work zone. The white mouth has to
// outlast the brushing because it is still shown when the glass arrives.
TEST_F(IntroTest, TheBrushGoesByTheWorkZoneAndItsMouthStaysWhite) {
    ASSERT_NO_FATAL_FAILURE(toBrush());
    // A work zone that starts nearly clear ends the brushing on the first working move.
    node("part2/rect")->setOpacity(10);
    // The zone loses one step per move from 255, so starting at 10 skips 245 moves and this one
    // stands for the 246th.
    rub("part2/brushW", 1);
    EXPECT_FALSE(scene()->brush.ready);
    EXPECT_EQ(played("sounds/dressing/7.mp3"), 1u);
    EXPECT_FALSE(face("openMouthDirty")->visible());
    EXPECT_FALSE(face("mouthBubbleParticle")->visible());
    EXPECT_TRUE(face("openMouthWhite")->visible()) << "the white mouth goes before she drinks";
    lift();
    mark();
    untilSet(scene()->glass.ready, 0.5, "the glass");
    EXPECT_FALSE(node("part2/brushW")->visible());
    EXPECT_TRUE(node("part2/brushWithPaste")->visible());
}

// Unlike the rubbed tools, the glass needs a single working move. It then leaves the finger for
// good: it stays at the contact point, is not released and gets no hint again.
TEST_F(IntroTest, TheGlassFinishesAtFirstContactAndStaysWhereItWasDrunk) {
    ASSERT_NO_FATAL_FAILURE(toGlass());
    driver_.down(at("part2/glass"));
    driver_.move({520, 320});
    // The point is outside the work zone, so dragging alone must not count as drinking.
    EXPECT_TRUE(scene()->glass.held) << "the glass finished away from her";

    const engine::Point contact = at("part2/rect");
    driver_.move(contact);
    EXPECT_FALSE(scene()->glass.ready);
    EXPECT_FALSE(scene()->glass.held);
    EXPECT_FALSE(node("part2/glass")->visible());
    const engine::Event* gurgle = driver_.events.find("effect", "file", "sounds/intro/water-guggling.mp3");
    ASSERT_NE(gurgle, nullptr);
    EXPECT_EQ(gurgle->text("loop"), "true");
    EXPECT_EQ(bathroomPlayed("glassW"), 1u);

    // The finger is still down and moving, but held is already false, so the glass must keep the
    // position of the contact.
    driver_.move(contact + engine::Point(30, 0));
    EXPECT_TRUE(near(node("part2/glass")->position(), contact)) << "the glass follows after it is drunk";
    mark();
    lift();
    until(1.0);
    EXPECT_EQ(played("sounds/pop_up_close.mp3"), 0u);
    EXPECT_TRUE(near(node("part2/glass")->position(), contact)) << "the drunk glass goes home";
    EXPECT_EQ(bathroomPlayed("glassAni"), 1u) << "the glass hint comes back";
}

// The four dressing taps form a chain: a button answers only while its dressReady flag is set, and
// answering clears it. Each turn is checked by its voice and by the pieces it shows and hides,
// then the level-end popup is timed from the last tap.
TEST_F(IntroTest, EachDressingButtonAnswersOnceAndOnlyInTurnThenTheLevelEnds) {
    ASSERT_NO_FATAL_FAILURE(toDressing());
    auto piece = [this](const std::string& path) { return node("tailorAwake/mainBone/" + path)->visible(); };

    driver_.tap(at("btn1"));
    EXPECT_EQ(played("sounds/dressing/3.mp3"), 0u) << "the second button answers before its turn";
    EXPECT_FALSE(piece("leftLeg0Bone/leftLeg0Dress"));

    driver_.tap(at("btn0"));
    // The second tap comes at once, before any other button is armed; one play of the voice shows
    // that it was ignored.
    driver_.tap(at("btn0"));
    EXPECT_EQ(played("sounds/dressing/1.mp3"), 1u) << "the first button answers twice";
    EXPECT_TRUE(piece("newShirt"));
    EXPECT_TRUE(piece("dressBone/shirtUpper"));
    EXPECT_FALSE(piece("shirt"));

    struct Turn {
        const char* button;
        const char* voice;
        std::vector<std::string> shown, hidden;
    };
    // Starts at btn1, since btn0 was handled above. Entry i therefore goes with dressReady[i + 1].
    const Turn turns[] = {
        {"btn1", "sounds/dressing/3.mp3",
         {"leftLeg0Bone/leftLeg0Dress", "leftLeg0Bone/leftLeg1Bone/leftLeg1Dress",
          "rightLeg0Bone/rightLeg0Dress", "rightLeg0Bone/rightLeg1Bone/rightLeg1Dress"},
         {"lowerDress", "leftLeg0Bone/leftLeg1Bone/leftCover", "rightLeg0Bone/rightLeg1Bone/rightCover"}},
        {"btn2", "sounds/dressing/4.mp3", {"faceBone/capBone/cap"}, {}},
        {"btn3", "sounds/dressing/6.mp3", {"faceBone/glasses"}, {}},
    };
    for (size_t i = 0; i < std::size(turns); ++i) {
        const Turn& turn = turns[i];
        mark();
        untilSet(scene()->dressReady[i + 1], 1.0, turn.button);
        // The voice is compared with a count taken just before the tap, so an earlier play of the
        // same file in the morning would not disturb the check.
        const size_t before = played(turn.voice);
        driver_.tap(at(turn.button));
        EXPECT_EQ(played(turn.voice), before + 1) << turn.button;
        for (const std::string& p : turn.shown) EXPECT_TRUE(piece(p)) << turn.button << " leaves " << p << " off";
        for (const std::string& p : turn.hidden) EXPECT_FALSE(piece(p)) << turn.button << " leaves " << p << " on";
    }

    // The clock was marked when "btn3" became ready, just before its tap.
    auto popup = [this]() -> LevelUp* {
        for (engine::Node* child : scene()->children())
            if (auto* found = dynamic_cast<LevelUp*>(child)) return found;
        return nullptr;
    };
    // One thirtieth of a second before and after the full second: the popup must be missing at the
    // first moment and there at the second.
    until(1.0 - 1.0 / 30);
    EXPECT_EQ(popup(), nullptr) << "the popup comes early";
    until(1.0 + 1.0 / 30);
    ASSERT_NE(popup(), nullptr) << "no level-end popup 1 s after the last piece";
    EXPECT_EQ(popup()->level(), 0);
    EXPECT_EQ(played("sounds/star-particles-2.mp3"), 1u);
    EXPECT_EQ(played("congratulation.mp3"), 1u);
    // The log has not been cleared in this test, so this covers every step since the scene was
    // opened.
    EXPECT_EQ(driver_.events.count("error"), 0u) << "the morning reported an error";
}

// --- home and next, in every state ----------------------------------------------------------

struct WayOut {
    const char* state;
    // A pointer to one of the fixture's steps, which is why those steps are public. It is called
    // on the running test to bring the scene to the wanted state.
    void (IntroFixture::*reach)();
    bool open;  // the loading overlay is gone
};

const WayOut WayOuts[] = {
    {"loading", &IntroFixture::toLoading, false},
    {"opening", &IntroFixture::toOpening, true},
    {"clock", &IntroFixture::toClock, true},
    {"soapHeld", &IntroFixture::toSoapHeld, true},
    {"dressing", &IntroFixture::toDressing, true},
};

// Runs each state with each button, 5 times 2, so 10 tests. Value and button arrive as one tuple.
class IntroWayOut : public IntroFixture,
                    public ::testing::WithParamInterface<std::tuple<WayOut, const char*>> {};

// Home and next must work at any point of the morning, even with a tool in the hand, and must
// return false for the touch. Only the loading overlay holds them back.
TEST_P(IntroWayOut, HomeAndNextLeaveWithoutClaimingTheTouch) {
    const auto& [way, button] = GetParam();
    open();
    ASSERT_NO_FATAL_FAILURE((this->*way.reach)());
    const std::string target = std::string(button) == "home" ? "MainMenu" : "GamePlayScene1";

    engine::Touch touch;
    touch.id = 1;
    touch.location = touch.start = touch.previous = at(button);
    // Cleared after reaching the state, so that effects().front() below is the first sound caused
    // by the touch.
    driver_.events.clear();
    EXPECT_FALSE(scene()->touchBegan(touch)) << way.state << ": the " << button << " touch is claimed";
    // The new screen is looked up one frame after the touch.
    driver_.frames(1);
    if (!way.open) {
        EXPECT_EQ(runningScreen(), "GamePlaySceneIntro") << "a touch passes the loading overlay";
        return;
    }
    EXPECT_EQ(runningScreen(), target) << way.state << ": " << button << " does not lead on";
    EXPECT_NE(driver_.events.find("store", "key", "HandPointerPosition"), nullptr);
    EXPECT_EQ(effects().front(), "sounds/selection.mp3") << "the leaving sound is not the first";
}

INSTANTIATE_TEST_SUITE_P(EveryState, IntroWayOut,
                         ::testing::Combine(::testing::ValuesIn(WayOuts), ::testing::Values("home", "next")),
                         [](const auto& info) {
                             // Gives names such as soapHeld_next. GoogleTest wants unique names of
                             // letters, digits and underscores here.
                             return std::string(std::get<0>(info.param).state) + "_" + std::get<1>(info.param);
                         });

// Leaving takes every listener of the dispatcher with it, not only the scene's own: a Back key in
// the frame of the home touch finds no exit dialog left to open.
TEST_F(IntroTest, LeavingSilencesTheExitDialogInTheSameFrame) {
    toOpening();
    driver_.events.clear();
    // The touch and the key go straight to the input dispatcher with no frame between them.
    // Stepping a frame in between would already have brought the main menu, and the case would no
    // longer be tested.
    context_.input.touchBegan(1, context_.view.toWindow(at("home")));
    context_.input.keyReleased(engine::Key::Back);
    driver_.frames(1);
    EXPECT_EQ(runningScreen(), "MainMenu");
    EXPECT_EQ(animated("exitIn"), 0u) << "the leaving scene's exit dialog answered the Back key";
    EXPECT_FALSE(keys::touchStateParentScene.get()) << "the exit dialog took the touches";
}

}  // namespace
