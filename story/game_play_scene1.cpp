// Scene 1's creation, opening and morning chores: the dust cleaner, the wiper, the basket.
#include "story/game_play_scene1.h"

#include <iterator>

#include "engine/layouts/layout.h"
#include "engine/nodes/node.h"
#include "story/chore.h"
#include "story/opening.h"

namespace {

using story::HintHand;
using story::Work;

// Every row has `girlIdles` false, in keeping with the null girl timeline that entered() passes.
const story::OpeningStep Opening[] = {
    {.at = 1, .girlIdles = false, .sound = "sounds/popup-come.mp3", .animation = "popupCome", .loop = true},
    {.at = 2, .girlIdles = false, .sound = "sounds/popup1.mp3", .animation = "popupText", .loop = false},
    {.at = 5, .girlIdles = false, .sound = "popup-come.mp3", .animation = "popupBack", .loop = false},
    {.at = 6, .girlIdles = false, .sound = "sounds/popup-come.mp3", .animation = "besomCome", .loop = true},
    {.at = 7, .girlIdles = false, .sound = "", .animation = "besomIndi", .loop = true},  // the dust cleaner is ready
};

// Five points to match `.count = 5` in `Items`; the two change together.
const engine::Point ItemHomes[] = {
    {347.59f, 584.68f}, {112.15f, 300.65f}, {52.51f, 414.17f}, {222.33f, 475.36f}, {206.94f, 272.24f},
};
// `itemBlinking` is also the wiper row's `nextHint`, so the chore's chain starts this same
// blinking right after it arms the basket.
const story::BasketRow Items = {.itemPrefix = "item", .count = 5, .homes = ItemHomes,
                                .container = "basketFront", .landing = "basketW", .shown = "itemW",
                                .picturePrefix = "scene1/item", .blink = "itemBlinking"};

const char* const Curtains[] = {"curtain0", "curtain1"};  // in the room and at the table

// The chores in the room: the part is the room itself, the hints play on the main timeline.
const story::ChoreRow Chores[2] = {
    {.tool = "dustCleaner", .spots = {"dust0", "dust1", "dust2"}, .idleHint = "besomIndi",
     .row = {.work = Work::Spots, .hand = HintHand::WhileHeld, .quietPickUp = true,
             .sound = "sounds/intro/rub.mp3", .soundEvery = 30,
             .step = -2, .threshold = 99, .floor = 50,
             .home = {252.9f, 442.75f}, .exit = story::OffLeft,
             .voice = "sounds/dressing/11.mp3", .voiceLast = true},
     .pausesMain = false,
     .whenDone = {.animation = "", .loop = true},
     .whenComing = {.animation = "ani1", .loop = false},
     .comes = "wiperCome",
     .readyAfter = 1.5,
     .whenReady = {.animation = "ani0", .loop = true},
     .nextHint = "wiperIndi"},
    {.tool = "wipper", .spots = {"water0", "water1"}, .idleHint = "wiperIndi",
     .row = {.work = Work::Spots, .hand = HintHand::WhileHeld, .quietPickUp = true,
             .sound = "sounds/intro/rubbing_soap.mp3", .soundEvery = 30,
             .step = -2, .threshold = 99, .floor = 50,
             .home = {214.44f, 477.29f}, .exit = story::OffLeft,
             .voice = "sounds/dressing/10.mp3", .voiceLast = true},
     .pausesMain = false,
     .whenDone = {.animation = "ani2", .loop = true},
     .whenComing = {.animation = "ani0", .loop = true},
     .comes = "basketCome",
     .readyAfter = 1.0,
     .whenReady = {.animation = "", .loop = false},
     .nextHint = "itemBlinking"},
};

}  // namespace

GamePlayScene1::~GamePlayScene1() = default;

bool GamePlayScene1::init() {
    setUpFrame();

    root_ = addRoot("scene1.csb", &mainTimeline_);
    clockTimeline_ = runTimeline(root_->child("clock"), "introClock.csb", "ani0");
    breakfast_ = root_->child("part2");
    breakfastTimeline_ = runTimeline(breakfast_, "scene1Part2.csb");
    roomGirl_ = root_->child("girl");
    roomGirlTimeline_ = runTimeline(roomGirl_, "scene1TailorGirl.csb", "ani0");
    tableGirl_ = breakfast_->child("girl");
    tableGirlTimeline_ = runTimeline(tableGirl_, "scene1TailorGirl.csb");
    // The table girl gets no starting animation and is held at 0, while the room girl is given
    // `ani0` from the start.
    tableGirlTimeline_->pauseAt(0);
    ride_ = root_->child("part3");
    rideTimeline_ = runTimeline(ride_, "scene1Part3.csb");
    cyclingGirl_ = ride_->child("girl");
    cyclingGirlTimeline_ = runTimeline(cyclingGirl_, "scene1CycleGirl.csb");
    // Both names are looked up under the table part and under the room, so this starts four
    // curtains. Their timelines are not kept, as nothing here controls them afterwards.
    for (engine::Node* part : {breakfast_, root_})
        for (const char* curtain : Curtains) runTimeline(part->child(curtain), "introCurtain0.csb", "ani0");
    placeCaptureFrame(root_);

    hand_ = root_->child("handP");
    // The place copies these pointers as they are now, so the nodes and timelines have to be
    // looked up before it is built. Part timeline and main timeline are the same one because the
    // room is the root.
    const story::ChorePlace room{root_, mainTimeline_, mainTimeline_, roomGirlTimeline_, hand_};
    // The arming step reaches `wiper` when it runs, so the member may be assigned afterwards. That
    // assignment replaces the whole tool, so its `ready` flag must not be set before it.
    dustCleaner = story::makeChore(*this, Chores[0], room, [this] { wiper.ready = true; });
    // With `readyAfter` 1.0 the basket is armed 1.0 + 1.0 = 2.0 s after the wiping is completed;
    // after the dust the wait is 1.0 + 1.5 = 2.5 s.
    wiper = story::makeChore(*this, Chores[1], room, [this] { basket.arm(); });
    basket = story::Basket(*this, Items, root_, mainTimeline_, [this] { basketFilled(); });
    makeComb();
    return true;
}

void GamePlayScene1::entered() {
    StoryScene::entered();
    story::playOpening(*this, Opening, std::size(Opening), mainTimeline_, nullptr,
                       [this] { dustCleaner.ready = true; });
}

// Each task is offered the touch in turn, with no early exit. Returning true claims the touch even
// when no task took it.
bool GamePlayScene1::checkTasks(engine::Point p) {
    dustCleaner.pickUp(p);
    wiper.pickUp(p);
    basket.pickUp(p);
    eat(p);
    comb.pickUp(p);
    return true;
}

// The foods are missing here and in releaseTools() because eat() is called on the touch alone.
void GamePlayScene1::moveTools(engine::Point p) {
    dustCleaner.drag(p);
    wiper.drag(p);
    basket.drag(p);
    comb.drag(p);
}

// The point is not needed: each tool is released without asking which one is held.
void GamePlayScene1::releaseTools(engine::Point) {
    dustCleaner.release();
    wiper.release();
    basket.release();
    comb.release();
}

// --- the basket ------------------------------------------------------------------------------

void GamePlayScene1::basketFilled() {
    playEffect("popup-come.mp3", false);
    mainTimeline_->play("breakfastCome", false);
    playEffect("sounds/dressing/9.mp3", false);
    roomGirlTimeline_->play("ani2", true);
    // Breakfast begins 1.0 s after `breakfastCome` was started, so the table is given that long to
    // come in.
    after({{1.0, [this] { startBreakfast(); }}});
}
