// Scene 2's creation, opening, the thumbprint door and the cleaning of the shop.
#include "story/game_play_scene2.h"

#include <iterator>

#include "engine/layouts/layout.h"
#include "engine/nodes/node.h"
#include "story/chore.h"
#include "story/opening.h"

namespace {

using story::HintHand;
using story::Work;

// The street girl is the one that idles.
const story::OpeningStep Opening[] = {
    {.at = 1, .girlIdles = false, .sound = "sounds/popup-come.mp3", .animation = "popupCome", .loop = true},
    {.at = 2, .girlIdles = true, .sound = "sounds/popup2.mp3", .animation = "textW", .loop = false},
    {.at = 8.66, .girlIdles = true, .sound = "popup-come.mp3", .animation = "popupBack", .loop = false},
    {.at = 9.66, .girlIdles = true, .sound = "", .animation = "thumbAni", .loop = true},  // the thumb reader is ready
};

// The door: from the thumb's tap to the dust cleaner's hint.
const double ShopComesAfter = 2.67, GirlEntersAfter = 1.0, CleanerComesAfter = 1.5, DustReadyAfter = 1.0;
// The hand shower: its rinse, then the towel.
const double RinseSeconds = 4.17, TowelReadyAfter = 1.0;

// Same x as `story::OffLeft`, with y 300 more: 742.75 against 442.75.
const engine::Point OffLeftHigh{-237.21f, 742.75f};  // the towel leaves higher than the others

// The cleaning of the shop: the part is the shop, the hints play on its timeline.
const story::ChoreRow Cleaning[3] = {
    {.tool = "dustCleaner", .spots = {"dust0", "dust1", "dust2"}, .idleHint = "besomAni",
     .row = {.work = Work::Spots, .hand = HintHand::WhileHeld, .quietPickUp = true,
             .sound = "sounds/intro/rub.mp3", .soundEvery = 30,
             .step = -2, .threshold = 99, .floor = 50,
             .home = {183.03f, 447.77f}, .exit = story::OffLeft,
             .voice = "sounds/dressing/11.mp3", .voiceLast = true},
     .pausesMain = false,
     .whenDone = {.animation = "ani1", .loop = false},
     .whenComing = {.animation = "", .loop = false},
     .comes = "wiperCome",
     .readyAfter = 1.0,
     .whenReady = {.animation = "ani0", .loop = false},
     .nextHint = "wiperAni"},
    {.tool = "wiper", .spots = {"water0", "water1"}, .idleHint = "wiperAni",
     .row = {.work = Work::Spots, .hand = HintHand::WhileHeld, .quietPickUp = true,
             .sound = "sounds/intro/rubbing_soap.mp3", .soundEvery = 30,
             .step = -2, .threshold = 99, .floor = 50,
             .home = {196.38f, 432.61f}, .exit = story::OffLeft,
             .voice = "sounds/dressing/10.mp3", .voiceLast = true},
     .pausesMain = false,
     .whenDone = {.animation = "ani1", .loop = false},
     .whenComing = {.animation = "", .loop = false},
     .comes = "handShowerCome",
     .readyAfter = 1.0,
     .whenReady = {.animation = "ani0", .loop = false},
     .nextHint = "handShowerAni"},
    {.tool = "towel", .spots = {"cleaner0", "cleaner1", "cleaner2"}, .idleHint = "towelAni",
     .row = {.work = Work::Spots, .hand = HintHand::WhileHeld, .quietPickUp = true,
             .sound = "sounds/intro/rub.mp3", .soundEvery = 30,
             .step = -2, .threshold = 99, .floor = 50,
             .home = {171.94f, 622.72f}, .exit = OffLeftHigh,
             .voice = "sounds/dressing/9.mp3", .voiceLast = true},
     .pausesMain = true,
     .whenDone = {.animation = "ani1", .loop = false},
     .whenComing = {.animation = "", .loop = false},
     .comes = "basketCome",
     .readyAfter = 1.0,
     .whenReady = {.animation = "ani0", .loop = true},
     .nextHint = "basketItemBlink"},
};

}  // namespace

GamePlayScene2::~GamePlayScene2() = default;

bool GamePlayScene2::init() {
    setUpFrame();

    root_ = addRoot("scene2.csb", &mainTimeline_);
    shop_ = root_->child("part2");
    shopTimeline_ = runTimeline(shop_, "scene2Part2.csb");
    streetGirl_ = root_->child("girl");
    streetGirlTimeline_ = runTimeline(streetGirl_, "scene2TailorGirl.csb", "ani0");
    shopGirl_ = shop_->child("girl");
    shopGirlTimeline_ = runTimeline(shopGirl_, "scene2TailorGirl.csb");
    // Held at 0 until openDoor() plays `ani0` on her, after the shop has been brought in.
    shopGirlTimeline_->pauseAt(0);
    thumbMachine_ = root_->child("thumbMachine");
    thumbSign_ = root_->child("thumbSign");
    placeCaptureFrame(root_);

    hand_ = shop_->child("handP");
    handShower_ = shop_->child("handShower");
    // The part and main timelines are separate here. `towelCome` plays on the main one and the
    // hints on the shop's, so picking up the towel, the one cleaning row with `pausesMain`, pauses
    // the former and leaves the hints to the latter.
    const story::ChorePlace shop{shop_, shopTimeline_, mainTimeline_, streetGirlTimeline_, hand_};
    dustCleaner = story::makeChore(*this, Cleaning[0], shop, [this] { wiper.ready = true; });
    // The wiper does not arm the towel. It makes the hand shower ready, and shower() arms the
    // towel after the rinse, so the chain passes through a tap between these two tools.
    wiper = story::makeChore(*this, Cleaning[1], shop, [this] { handShowerReady = true; });
    // Every cleaning row has `readyAfter` 1.0, so what follows a tool is armed 1.0 + 1.0 = 2.0 s
    // after its completion.
    towel = story::makeChore(*this, Cleaning[2], shop, [this] { basket.arm(); });
    // These come after the lookups above, so `root_`, `shop_` and `hand_` are already set when
    // they run.
    makeSorting();
    makeDecoration();
    return true;
}

void GamePlayScene2::entered() {
    StoryScene::entered();
    // Takes the street girl's timeline because three of the opening's rows have `girlIdles` set.
    // The thumb reader ignores taps until the callback sets its flag.
    story::playOpening(*this, Opening, std::size(Opening), mainTimeline_, streetGirlTimeline_,
                       [this] { thumbReady = true; });
}

// The tools see the touch before the decoration does. When a button took it, the result is false
// and pickThumbnail() is skipped; otherwise the touch is claimed, even if nothing was hit.
bool GamePlayScene2::checkTasks(engine::Point p) {
    openDoor(p);
    dustCleaner.pickUp(p);
    wiper.pickUp(p);
    shower(p);
    towel.pickUp(p);
    basket.pickUp(p);
    pickUpDummies(p);
    toolBox.pickUp(p);
    // A decoration button's touch is not claimed, and the grid does not look at it.
    if (pressDecorationButton(p)) return false;
    pickThumbnail(p);
    return true;
}

// The door, the hand shower and the decoration are absent here and in releaseTools(), since they
// are handled on the touch itself.
void GamePlayScene2::moveTools(engine::Point p) {
    dustCleaner.drag(p);
    wiper.drag(p);
    towel.drag(p);
    basket.drag(p);
    dragDummies(p);
    toolBox.drag(p);
}

void GamePlayScene2::releaseTools(engine::Point) {
    dustCleaner.release();
    wiper.release();
    towel.release();
    basket.release();
    releaseDummies();
    toolBox.release();
}

// Goes through world space, from the layer's coordinates to those in which the shop's children are
// placed.
engine::Point GamePlayScene2::inShop(engine::Point p) const { return shop_->toLocal(toWorld(p)); }

// --- the door --------------------------------------------------------------------------------

void GamePlayScene2::openDoor(engine::Point p) {
    if (!thumbReady || !touches(thumbMachine_, p)) return;
    // Cleared at once, so a second tap cannot start the door sequence again while its steps are
    // pending.
    thumbReady = false;
    playEffect("sounds/scene2/thumb.wav", false);
    thumbSign_->setVisible(true);
    mainTimeline_->play("openDoor", false);
    // The delays add up: the shop comes at 2.67 s, the girl enters at 3.67, the dust cleaner comes
    // at 5.17 and can be taken at 6.17.
    after({{ShopComesAfter,
            [this] {
                playEffect("popup-come.mp3", false);
                mainTimeline_->play("part2Come", false);
            }},
           {GirlEntersAfter, [this] { shopTimeline_->play("girlEnterShop", false); }},
           {CleanerComesAfter,
            [this] {
                playEffect("popup-come.mp3", false);
                shopGirlTimeline_->play("ani0", true);
                shopTimeline_->play("besomCome", false);
            }},
           {DustReadyAfter, [this] {
                dustCleaner.ready = true;
                // The same hint as the dust cleaner's `idleHint`, which is played again when the
                // tool has been let go and is back home.
                shopTimeline_->play("besomAni", true);
            }}});
}

// --- the hand shower -------------------------------------------------------------------------

void GamePlayScene2::shower(engine::Point p) {
    if (!handShowerReady || !touches(handShower_, p)) return;
    playEffect("sounds/selection.mp3", false);
    handShowerReady = false;
    shopTimeline_->play("handShowerW", false);
    // Loops, so it has to be stopped explicitly: the first step below does that after 4.17 s.
    playEffect("sounds/intro/shower.mp3", true);
    after({{RinseSeconds,
            [this] {
                // Comes first in the step, because it stops the effects that are playing and would
                // cut off the sounds started below.
                stopAllEffect();
                completionCue();
                playEffect("sounds/dressing/6.mp3", false);
                playEffect("popup-come.mp3", false);
                mainTimeline_->play("towelCome", false);
            }},
           {TowelReadyAfter, [this] {
                // The towel can be taken 4.17 + 1.0 = 5.17 s after the tap.
                towel.ready = true;
                shopTimeline_->play("towelAni", true);
            }}});
}
