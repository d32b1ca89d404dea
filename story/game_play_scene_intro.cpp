// The intro's creation, its timed opening, the wake-up, the bathroom tools, the dressing taps and
// the level end.
#include "story/game_play_scene_intro.h"

#include <iterator>
#include <string>
#include <vector>

#include "engine/actions/action.h"
#include "engine/engine.h"
#include "engine/layouts/layout.h"
#include "engine/nodes/emitter.h"
#include "engine/nodes/scene.h"

namespace {

using story::HintHand;
using story::RubRow;
using story::Work;

// The bathroom's tools, in the order their tasks come; points in the bathroom's space. The intro's
// tools go back home on completion too.
const RubRow SoapRow{.work = Work::Zone, .hand = HintHand::WhileWorking, .quietPickUp = false,
                     .sound = "sounds/intro/rubbing_soap.mp3", .soundEvery = 20,
                     .step = +1, .threshold = 249, .floor = 0,
                     .home = {137.21f, 144.95f}, .exit = {137.21f, 144.95f},
                     .voice = "sounds/dressing/9.mp3", .voiceLast = false};
// Counts down where the soap counts up. shower() leaves the drops at opacity 255, so going down by
// 1 to the threshold of 11 takes about 244 steps.
const RubRow TowelRow{.work = Work::Zone, .hand = HintHand::WhileWorking, .quietPickUp = false,
                      .sound = "sounds/intro/towel_use.mp3", .soundEvery = 20,
                      .step = -1, .threshold = 11, .floor = 0,
                      .home = {488.65f, 152.32f}, .exit = {488.65f, 152.32f},
                      .voice = "sounds/dressing/8.mp3", .voiceLast = false};
const RubRow BrushRow{.work = Work::Zone, .hand = HintHand::WhileWorking, .quietPickUp = false,
                      .sound = "sounds/intro/teeth-brush.mp3", .soundEvery = 20,
                      .step = -1, .threshold = 11, .floor = 0,
                      .home = {153.44f, 136.45f}, .exit = {153.44f, 136.45f},
                      .voice = "sounds/dressing/7.mp3", .voiceLast = false};
// A contact tool has no progress to count, so the numbers are zero and makeGlass() passes a null
// progress node. Sound and voice are empty; drink() plays the sounds that follow.
const RubRow GlassRow{.work = Work::Contact, .hand = HintHand::WhileWorking, .quietPickUp = false,
                      .sound = "", .soundEvery = 0,
                      .step = 0, .threshold = 0, .floor = 0,
                      .home = {514.04f, 147.17f}, .exit = {514.04f, 147.17f},
                      .voice = "", .voiceLast = false};

// Names under the bathroom girl's face bone. shower() fades these drops in and makeTowel() hands
// the same ones to the towel, so both go by this list.
const char* const WaterDrops[] = {"waterDrop0", "waterDrop1", "waterDrop2", "waterDrop3"};
// Used for the fades and for the step that ends the shower, so the foam has gone and the drops are
// full when the towel is armed.
const double ShowerSeconds = 3.67;

// The four dressing taps: each shows and hides pieces of the dressing girl (paths from her root),
// plays a reaction on the bathroom girl and, 1 s later, arms the next button's hint.
struct DressRow {
    const char* button;                 // a child of the root
    const char* voice;
    std::vector<const char*> shown;
    std::vector<const char*> hidden;
    const char* reaction;               // looped
    // dress() arms button i + 1 after each row that has a hint, so the last row must have none.
    const char* nextHint;               // looped on the main timeline; null: the level end
};

// A row's index is also its index in `dressReady`, and the order is the order of dressing: drink()
// arms 0, then each tap but the last arms the next.
const DressRow DressRows[] = {
    {.button = "btn0", .voice = "sounds/dressing/1.mp3",
     .shown = {"mainBone/newShirt", "mainBone/dressBone/shirtUpper"},
     .hidden = {"mainBone/shirt"},
     .reaction = "react1", .nextHint = "btn1Ani"},
    {.button = "btn1", .voice = "sounds/dressing/3.mp3",
     .shown = {"mainBone/leftLeg0Bone/leftLeg0Dress", "mainBone/leftLeg0Bone/leftLeg1Bone/leftLeg1Dress",
               "mainBone/rightLeg0Bone/rightLeg0Dress", "mainBone/rightLeg0Bone/rightLeg1Bone/rightLeg1Dress"},
     .hidden = {"mainBone/lowerDress", "mainBone/rightLeg0Bone/rightLeg1Bone/rightCover",
                "mainBone/leftLeg0Bone/leftLeg1Bone/leftCover"},
     .reaction = "react0", .nextHint = "btn2Ani"},
    {.button = "btn2", .voice = "sounds/dressing/4.mp3",
     .shown = {"mainBone/faceBone/capBone/cap"},
     .hidden = {},
     .reaction = "react1", .nextHint = "btn3Ani"},
    {.button = "btn3", .voice = "sounds/dressing/6.mp3",
     .shown = {"mainBone/faceBone/glasses"},
     .hidden = {},
     .reaction = "react0", .nextHint = nullptr},
};

// The towel and the brush show one picture in the hand and another at rest.
void showInHand(engine::Node* held, engine::Node* resting, bool inHand) {
    held->setVisible(inHand);
    resting->setVisible(!inHand);
}

const double DressNextAfter = 1.0;
const double LevelEndAfter = 1.0;

}  // namespace

engine::Scene* GamePlaySceneIntro::createScene() { return createFrameScene<GamePlaySceneIntro>(); }

GamePlaySceneIntro* GamePlaySceneIntro::createGamePlaySceneIntro() {
    return createFrameLayer<GamePlaySceneIntro>();
}

GamePlaySceneIntro::~GamePlaySceneIntro() = default;

bool GamePlaySceneIntro::init() {
    setUpFrame();

    root_ = addRoot("intro.csb", &mainTimeline_);
    clock_ = root_->child("clock");
    clockTimeline_ = runTimeline(clock_, "introClock.csb", "ani0");
    bathroom_ = root_->child("part2");
    bathroomTimeline_ = runTimeline(bathroom_, "introPart2.csb");
    bathroomGirl_ = bathroom_->child("girl");
    // Both girls come from the same layout file, but each has its own timeline. The face pieces
    // are taken from this one, and the clothes are changed on the other.
    bathroomGirlTimeline_ = runTimeline(bathroomGirl_, "introTailorGirl.csb", "ani0");
    dressingGirl_ = root_->child("tailorAwake");
    dressingGirlTimeline_ = runTimeline(dressingGirl_, "introTailorGirl.csb", "ani0");
    for (const char* curtain : {"curtain", "curtain_0"})
        runTimeline(bathroom_->child(curtain), "introPart2Curtain.csb", "ani0");
    for (const char* curtain : {"curtain0", "curtain1"})
        runTimeline(root_->child(curtain), "introCurtain0.csb", "ani0");
    handP_ = bathroom_->child("handP");
    rect_ = bathroom_->child("rect");

    placeCaptureFrame(root_);
    // Comes after the lookups because the tools take `rect_`, `handP_` and nodes of the bathroom
    // girl's face at once, not when they are first used.
    makeTools();
    return true;
}

// Looks under the bathroom girl, so `bathroomGirl_` must be set before the first call. The
// dressing girl's pieces are reached through `dressingGirl_` instead.
engine::Node* GamePlaySceneIntro::face(const char* name) {
    return bathroomGirl_->at(std::string("mainBone/faceBone/") + name);
}

engine::Node* GamePlaySceneIntro::bathroomChild(const char* name) { return bathroom_->child(name); }

void GamePlaySceneIntro::entered() {
    GameSceneFrame::entered();
    // Each delay runs from the step before, so the steps fall at 1.0, 2.0, 7.17 and 8.17 s, and
    // the clock can be tapped from the last one on.
    after({
        {1.0, [this] {
             playEffect("sounds/popup-come.mp3", false);
             mainTimeline_->play("ani0", true);
         }},
        {1.0, [this] {
             playEffect("sounds/popup0.mp3", false);
             mainTimeline_->play("textW", false);
         }},
        {5.17, [this] { mainTimeline_->play("ani1", false); }},
        {1.0, [this] {
             playEffect("sounds/intro/clock.mp3", true);
             clockReady = true;
             mainTimeline_->play("clockRing", true);
         }},
    });
}

// --- touches ---------------------------------------------------------------------------------

bool GamePlaySceneIntro::checkTasks(engine::Point p) {
    // wakeUp() and shower() do not test their flags themselves, so the guards belong here. dress()
    // tests its own flag for each button.
    if (clockReady) wakeUp(p);
    soap.pickUp(p);
    if (showerReady) shower(p);
    towel.pickUp(p);
    brush.pickUp(p);
    glass.pickUp(p);
    dress(p);
    return true;
}

// The clock, the shower and the dressing buttons have no part in dragging or releasing; they act
// on the touch.
void GamePlaySceneIntro::moveTools(engine::Point p) {
    soap.drag(p);
    towel.drag(p);
    brush.drag(p);
    glass.drag(p);
}

void GamePlaySceneIntro::releaseTools(engine::Point) {
    soap.release();
    towel.release();
    brush.release();
    glass.release();
}

// --- the wake-up -----------------------------------------------------------------------------

void GamePlaySceneIntro::wakeUp(engine::Point p) {
    if (!touches(root_->child("clockRect"), p)) return;
    // Must precede the pick sound, which it would otherwise silence too.
    stopAllEffect();  // the alarm
    playEffect("sounds/item-Pick.mp3", false);
    clockReady = false;
    mainTimeline_->play("tailorAwake", false);
    clockTimeline_->pause();
    after({
        {1.0, [this] {
             playEffect("sounds/item-Pick.mp3", false);
             mainTimeline_->play("part2Come", false);
         }},
        {1.0, [this] {
             bathroomTimeline_->play("ani0", true);
             soap.ready = true;
         }},
    });
}

// --- the bathroom ----------------------------------------------------------------------------

void GamePlaySceneIntro::makeTools() {
    // The order is free: a tool reaches the next one through `this` when its hook runs. Each call
    // assigns a whole tool, though, so it has to happen before that tool's `ready` is set.
    makeSoap();
    makeTowel();
    makeBrush();
    makeGlass();
}

void GamePlaySceneIntro::makeSoap() {
    // The foam is both the progress node and the one node that changes: its opacity goes up by 1 a
    // step towards the threshold of 249.
    engine::Node* foam = face("soap");
    story::RubHooks hooks;
    hooks.pickedUp = [this] { bathroomTimeline_->play("handIndi0", true); };
    hooks.working = [this] { bathroomGirlTimeline_->play("ani1", false); };
    hooks.completing = [this] { bathroomGirlTimeline_->play("react0", true); };
    hooks.completed = [this] {
        // The girl keeps the looped `react0` from `completing` until the first step. The shower
        // can be tapped 2.0 s after the soap is done, and it is the shower that arms the towel.
        after({
            {1.0, [this] {
                 bathroomGirlTimeline_->play("ani0", true);
                 playEffect("popup-come.mp3", false);
                 handP_->setOpacity(255);
                 bathroomTimeline_->play("showerCome", false);
             }},
            {1.0, [this] {
                 showerReady = true;
                 bathroomTimeline_->play("handIndi2", true);
             }},
        });
    };
    // Letting go returns the girl to idle; the hint waits for `settled`, when the tool is back
    // home.
    hooks.released = [this] { bathroomGirlTimeline_->play("ani0", true); };
    hooks.settled = [this] { bathroomTimeline_->play("ani0", true); };
    // The braces give, in order, the tool, its zones, the progress node, the nodes that change
    // with it, and the hint hand. The four bathroom tools share `rect_` as their zone.
    soap = story::RubTool(*this, SoapRow, {bathroomChild("soap"), {rect_}, foam, {foam}, handP_}, hooks);
}

void GamePlaySceneIntro::makeTowel() {
    std::vector<engine::Node*> drops;
    // The first drop serves as the progress node for the four. That works because shower() brings
    // them to 255 together and the towel lowers them together.
    for (const char* drop : WaterDrops) drops.push_back(face(drop));
    engine::Node* towelW = bathroomChild("towelW");
    engine::Node* towelBtn = bathroomChild("towelBtn");
    // Holds copies of two pointers, so it can be given to both `completed` and `settled`. Running
    // it twice leaves the same picture, so the order of the two does not matter.
    auto putAway = [towelW, towelBtn] { showInHand(towelW, towelBtn, false); };
    story::RubHooks hooks;
    hooks.pickedUp = [this, towelW, towelBtn] {
        bathroomTimeline_->play("handIndi1", true);
        showInHand(towelW, towelBtn, true);
    };
    hooks.working = [this] { bathroomGirlTimeline_->play("ani1", false); };
    hooks.completing = [this] { bathroomGirlTimeline_->play("react1", true); };
    hooks.completed = [this, putAway] {
        // The towel goes back to its resting picture 0.5 s after completion, and the brush can be
        // taken 0.5 + 1.0 = 1.5 s after it.
        after({
            {0.5, [this, putAway] {
                 bathroomGirlTimeline_->play("ani0", true);
                 putAway();
                 handP_->setOpacity(255);
                 playEffect("popup-come.mp3", false);
                 bathroomTimeline_->play("newToolCome", false);
             }},
            {1.0, [this] {
                 brush.ready = true;
                 bathroomTimeline_->play("brushAni", true);
             }},
        });
    };
    hooks.released = [this] { bathroomGirlTimeline_->play("ani0", true); };
    hooks.settled = [this, putAway] {
        putAway();
        bathroomTimeline_->play("ani1", true);
    };
    towel = story::RubTool(*this, TowelRow, {towelW, {rect_}, drops.front(), drops, handP_}, hooks);
}

void GamePlaySceneIntro::makeBrush() {
    engine::Node* brushW = bathroomChild("brushW");
    engine::Node* withPaste = bathroomChild("brushWithPaste");
    engine::Node* dirty = face("openMouthDirty");
    engine::Node* white = face("openMouthWhite");
    engine::Node* bubbles = face("mouthBubbleParticle");
    auto putAway = [brushW, withPaste] { showInHand(brushW, withPaste, false); };
    story::RubHooks hooks;
    hooks.pickedUp = [this, brushW, withPaste] {
        bathroomTimeline_->play("brushIndi", true);
        showInHand(brushW, withPaste, true);
    };
    // Setting them visible again changes nothing, so no first-time check is needed. `released`
    // hides the three again, so the open mouth goes away when the brush is let go.
    hooks.working = [dirty, white, bubbles] {
        dirty->setVisible(true);
        white->setVisible(true);
        bubbles->setVisible(true);
    };
    hooks.completing = [this, dirty, bubbles] {
        bathroomGirlTimeline_->play("react0", true);
        dirty->setVisible(false);
        bubbles->setVisible(false);  // the white mouth stays until she has drunk
    };
    hooks.completed = [this, putAway] {
        // A single step, so the glass can be taken 0.5 s after the brushing is done.
        after({{0.5, [this, putAway] {
                    bathroomGirlTimeline_->play("ani0", true);
                    handP_->setOpacity(255);
                    putAway();
                    glass.ready = true;
                    bathroomTimeline_->play("glassAni", true);
                }}});
    };
    hooks.released = [dirty, white, bubbles] {
        dirty->setVisible(false);
        white->setVisible(false);
        bubbles->setVisible(false);
    };
    hooks.settled = [this, putAway] {
        putAway();
        bathroomTimeline_->play("brushAni", true);
    };
    // The brush's progress is the work zone's own opacity; the dirty mouth fades along with it.
    brush = story::RubTool(*this, BrushRow, {brushW, {rect_}, rect_, {rect_, dirty}, handP_}, hooks);
}

void GamePlaySceneIntro::makeGlass() {
    engine::Node* glassNode = bathroomChild("glass");
    story::RubHooks hooks;
    hooks.pickedUp = [this] { bathroomTimeline_->play("glassIndi", true); };
    hooks.completing = [glassNode] { glassNode->setVisible(false); };
    hooks.completed = [this] { drink(); };
    hooks.settled = [this] { bathroomTimeline_->play("glassAni", true); };
    glass = story::RubTool(*this, GlassRow, {glassNode, {rect_}, nullptr, {}, handP_}, hooks);
}

// The glass reached her: she drinks, the bathroom leaves and the dressing buttons come in.
void GamePlaySceneIntro::drink() {
    playEffect("sounds/intro/water-guggling.mp3", true);
    bathroomTimeline_->play("glassW", false);
    // Counted from the contact: the splash comes at 3.33 s, the bathroom leaves at 4.33, the
    // buttons come at 5.33 and the first can be tapped at 6.33.
    after({
        {3.33, [this] {
             playEffect("sounds/dressing/6.mp3", false);
             engine::Emitter* splash = engine::as<engine::Emitter>(face("mouthSplashParticle"));
             splash->setVisible(true);
             splash->restart();
             bathroomGirlTimeline_->play("react1", true);
         }},
        {1.0, [this] {
             bathroomGirlTimeline_->play("ani0", true);
             // Ahead of the cue and the pop-up sound, which it would otherwise cut off.
             stopAllEffect();  // the gurgle
             completionCue();
             face("openMouthWhite")->setVisible(false);
             playEffect("popup-come.mp3", false);
             mainTimeline_->play("part2Back", false);
         }},
        {1.0, [this] {
             playEffect("popup-come.mp3", false);
             mainTimeline_->play("dressBtnCome", false);
         }},
        {1.0, [this] {
             dressingGirlTimeline_->play("ani0", true);
             mainTimeline_->play("btn0Ani", true);
             dressReady[0] = true;
         }},
    });
}

void GamePlaySceneIntro::shower(engine::Point p) {
    if (!touches(bathroomChild("shower"), p)) return;
    // The caller has tested this flag; clearing it here keeps a second tap from starting the water
    // again.
    showerReady = false;
    bathroomTimeline_->play("showerW", false);
    playEffect("sounds/intro/shower.mp3", true);
    // Undoes the soap's work: the foam fades to 0 while the drops rise to 255, the level from
    // which the towel counts down.
    face("soap")->run(engine::opacityTo(ShowerSeconds, 0));
    for (const char* drop : WaterDrops) face(drop)->run(engine::opacityTo(ShowerSeconds, 255));
    bathroomGirlTimeline_->play("ani1", true);
    after({{ShowerSeconds, [this] {
                bathroomGirlTimeline_->play("ani0", true);
                stopAllEffect();  // the shower
                playEffect("sounds/dressing/11.mp3", false);
                completionCue();
                // Armed when the fades are over. Both the fades and the towel change the drops'
                // opacity, so an earlier start would have them work against each other.
                towel.ready = true;
                bathroomTimeline_->play("ani1", true);
            }}});
}

// --- dressing and the level end --------------------------------------------------------------

void GamePlaySceneIntro::dress(engine::Point p) {
    // Going on after a hit is harmless: the next flag is set by a timed step, so one touch cannot
    // press two buttons.
    for (size_t i = 0; i < std::size(DressRows); ++i) {
        const DressRow& row = DressRows[i];
        if (!dressReady[i] || !touches(root_->child(row.button), p)) continue;
        // Stops the looped hint for this button; the main timeline moves again when the next hint
        // is played.
        mainTimeline_->pause();
        dressReady[i] = false;
        playEffect(row.voice, false);
        completionCue();
        for (const char* piece : row.shown) dressingGirl_->at(piece)->setVisible(true);
        for (const char* piece : row.hidden) dressingGirl_->at(piece)->setVisible(false);
        bathroomGirlTimeline_->play(row.reaction, true);
        if (!row.nextHint) {
            after({{LevelEndAfter, [this] { levelEnd(); }}});
            continue;
        }
        // `i` is copied because the loop variable is gone when the step runs, while `row` refers
        // to the static table and stays valid.
        after({{DressNextAfter, [this, i, &row] {
                    bathroomGirlTimeline_->play("ani0", true);
                    dressReady[i + 1] = true;
                    mainTimeline_->play(row.nextHint, true);
                }}});
    }
}

void GamePlaySceneIntro::levelEnd() {
    // Ends the last button's looped reaction, which for the other buttons is done by their timed
    // step.
    bathroomGirlTimeline_->play("ani0", true);
    playEffect("sounds/star-particles-2.mp3", false);
    playEffect("congratulation.mp3", false);
    playEffect("completion.mp3", false);
    showLevelEnd(0);
}
