// Scene 1's creation, opening and morning chores: the dust cleaner, the wiper, the basket.
#include "story/game_play_scene1.h"

#include <iterator>
#include <string>
#include <vector>

#include "engine/layouts/layout.h"
#include "engine/nodes/node.h"
#include "story/opening.h"

namespace {

using story::HintHand;
using story::Work;

const story::OpeningStep Opening[] = {
    // at, girl idles, sound, main timeline, looped
    {1, false, "sounds/popup-come.mp3", "popupCome", true},
    {2, false, "sounds/popup1.mp3", "popupText", false},
    {5, false, "popup-come.mp3", "popupBack", false},
    {6, false, "sounds/popup-come.mp3", "besomCome", true},
    {7, false, "", "besomIndi", true},  // the dust cleaner is ready
};

const engine::Point OffLeft{-237.21f, 442.75f};  // where a finished tool goes

const engine::Point ItemHomes[] = {
    {347.59f, 584.68f}, {112.15f, 300.65f}, {52.51f, 414.17f}, {222.33f, 475.36f}, {206.94f, 272.24f},
};
const story::BasketRow Items = {"item", 5, ItemHomes, "basketFront", "basketW", "itemW", "scene1/item",
                                "itemBlinking"};

const char* const Curtains[] = {"curtain0", "curtain1"};  // in the room and at the table

}  // namespace

// A chore: its tool row, its spots, and the steps that lead to the next task.
struct GamePlayScene1::Chore {
    const char* tool;
    std::vector<const char*> spots;
    const char* idleHint;           // main timeline, looped, once a released tool is home
    story::RubRow row;
    const char* girlWhenDone;       // room girl, looped, at the completion ("" none)
    const char* girlAfter1s;        // room girl 1 s later
    bool girlAfter1sLoops;
    const char* comes;              // main timeline, once, 1 s later: the next task comes in
    double secondDelay;             // then, this much later, the next task is ready
    bool girlIdlesThen;             // room girl "ani0" looped at that moment
    void (GamePlayScene1::*arm)();
    const char* nextHint;           // main timeline, looped, at that moment
};

const GamePlayScene1::Chore GamePlayScene1::chores_[2] = {
    {"dustCleaner", {"dust0", "dust1", "dust2"}, "besomIndi",
     // work, hint hand, quiet pick-up, rub sound, every, step, clean at, floor, release, leaves, voice
     {Work::Spots, HintHand::WhileHeld, true, "sounds/intro/rub.mp3", 30, -2, 99, 50, {252.9f, 442.75f},
      OffLeft, "sounds/dressing/11.mp3", true},
     "", "ani1", false, "wiperCome", 1.5, true, &GamePlayScene1::armWiper, "wiperIndi"},
    {"wipper", {"water0", "water1"}, "wiperIndi",
     {Work::Spots, HintHand::WhileHeld, true, "sounds/intro/rubbing_soap.mp3", 30, -2, 99, 50,
      {214.44f, 477.29f}, OffLeft, "sounds/dressing/10.mp3", true},
     "ani2", "ani0", true, "basketCome", 1.0, false, &GamePlayScene1::armItems, "itemBlinking"},
};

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
    tableGirlTimeline_->pauseAt(0);
    ride_ = root_->child("part3");
    rideTimeline_ = runTimeline(ride_, "scene1Part3.csb");
    cyclingGirl_ = ride_->child("girl");
    cyclingGirlTimeline_ = runTimeline(cyclingGirl_, "scene1CycleGirl.csb");
    for (engine::Node* part : {breakfast_, root_})
        for (const char* curtain : Curtains) runTimeline(part->child(curtain), "introCurtain0.csb", "ani0");
    placeCaptureFrame(root_);

    hand_ = root_->child("handP");
    makeChore(dustCleaner, chores_[0]);
    makeChore(wiper, chores_[1]);
    basket = story::Basket(*this, Items, root_, mainTimeline_, [this] { basketFilled(); });
    makeComb();
    return true;
}

void GamePlayScene1::entered() {
    StoryScene::entered();
    story::playOpening(*this, Opening, std::size(Opening), mainTimeline_, nullptr,
                       [this] { dustCleaner.ready = true; });
}

bool GamePlayScene1::checkTasks(engine::Point p) {
    dustCleaner.pickUp(p);
    wiper.pickUp(p);
    basket.pickUp(p);
    eat(p);
    comb.pickUp(p);
    return true;
}

void GamePlayScene1::moveTools(engine::Point p) {
    dustCleaner.drag(p);
    wiper.drag(p);
    basket.drag(p);
    comb.drag(p);
}

void GamePlayScene1::releaseTools(engine::Point) {
    dustCleaner.release();
    wiper.release();
    basket.release();
    comb.release();
}

bool GamePlayScene1::inside(engine::Node* node, engine::Point p) const {
    engine::Node* parent = node->parent();
    return node->bounds().contains(parent ? parent->toLocal(toWorld(p)) : p);
}

// --- the chores ------------------------------------------------------------------------------

void GamePlayScene1::makeChore(story::RubTool& tool, const Chore& chore) {
    story::RubNodes nodes;
    nodes.tool = root_->child(chore.tool);
    for (const char* spot : chore.spots) nodes.zones.push_back(root_->child(spot));
    nodes.hand = hand_;
    story::RubHooks hooks;
    hooks.completed = [this, &chore] { choreDone(chore); };
    hooks.settled = [this, &chore] { mainTimeline_->play(chore.idleHint, true); };
    tool = story::RubTool(*this, chore.row, nodes, hooks);
}

void GamePlayScene1::choreDone(const Chore& chore) {
    if (*chore.girlWhenDone) roomGirlTimeline_->play(chore.girlWhenDone, true);
    after({{1.0,
            [this, &chore] {
                roomGirlTimeline_->play(chore.girlAfter1s, chore.girlAfter1sLoops);
                playEffect("popup-come.mp3", false);
                hand_->setOpacity(255);
                mainTimeline_->play(chore.comes, false);
            }},
           {chore.secondDelay, [this, &chore] {
                if (chore.girlIdlesThen) roomGirlTimeline_->play("ani0", true);
                (this->*chore.arm)();
                mainTimeline_->play(chore.nextHint, true);
            }}});
}

void GamePlayScene1::armWiper() { wiper.ready = true; }

void GamePlayScene1::armItems() { basket.arm(); }

void GamePlayScene1::basketFilled() {
    playEffect("popup-come.mp3", false);
    mainTimeline_->play("breakfastCome", false);
    playEffect("sounds/dressing/9.mp3", false);
    roomGirlTimeline_->play("ani2", true);
    after({{1.0, [this] { startBreakfast(); }}});
}
