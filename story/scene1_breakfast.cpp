// Scene 1's breakfast (nine foods, one tap each, in a fixed order), the comb and the bicycle ride.
#include <string>
#include <utility>
#include <vector>

#include "engine/layouts/layout.h"
#include "engine/nodes/node.h"
#include "story/game_play_scene1.h"

namespace {

using story::HintHand;
using story::Work;

const char* const Eating = "sounds/scene1/eating.mp3";
const char* const Drinking = "sounds/scene1/drink.mp3";
const double ChewAfterSeconds = 1.0;  // from the tap to the chew sound

// The comb: its work zone "rect" is also its gauge; the hair fades with it.
const story::RubRow CombRow = {.work = Work::Zone, .hand = HintHand::WhileHeld, .quietPickUp = true,
                               .sound = "sounds/scene1/comb.mp3", .soundEvery = 20,
                               .step = -2, .threshold = 51, .floor = 0,
                               .home = {242.5f, 638.34f}, .exit = {-237.21f, 442.75f},
                               .voice = "sounds/dressing/8.mp3", .voiceLast = true};
const char* const Hair[] = {
    "mainBone/faceBone/leftHairBone/leftHair0", "mainBone/faceBone/leftHairBone/leftHair1",
    "mainBone/faceBone/rightHairBone/rightHair0", "mainBone/faceBone/rightHairBone/rightHair1"};

// The ride: from the comb's completion.
const double ScooterAfterSeconds = 1.0;
// Each delay counts from the step before it: the scooter comes 1.0 s after combing, the ride at
// 3.0 s and its end at 19.67 s.
const double RideAfterSeconds = 2.0;
const double RideSeconds = 16.67;
const int Level = 1;

}  // namespace

// One food's node, animations and sounds. The queued steps of eat() keep a reference to the row,
// so rows must outlive the tap that started them.
struct GamePlayScene1::Food {
    const char* node;
    const char* hint;       // breakfast timeline, looped, while the food is ready
    const char* tap;        // breakfast timeline, once, at the tap
    const char* chew;       // 1 s after the tap
    double voiceAfter;      // from the chew to the voice clip
    const char* voice;
};

// Row order is the serving order, and the row index is also the index into foodReady and
// foodNodes_. Moving a row changes when its food is served; the last row leads on to the comb.
const GamePlayScene1::Food GamePlayScene1::foods_[Foods] = {
    {.node = "egg", .hint = "eggAni", .tap = "eggW",
     .chew = Eating, .voiceAfter = 1.0, .voice = "sounds/scene1/eating/0.mp3"},
    {.node = "bread0", .hint = "breadAni", .tap = "breadW",
     .chew = Eating, .voiceAfter = 1.0, .voice = "sounds/scene1/eating/1.mp3"},
    {.node = "cookie0", .hint = "cookies0Ani", .tap = "cookies0W",
     .chew = Eating, .voiceAfter = 1.0, .voice = "sounds/scene1/eating/2.mp3"},
    {.node = "cookie1", .hint = "cookies1Ani", .tap = "cookies1W",
     .chew = Eating, .voiceAfter = 1.0, .voice = "sounds/scene1/eating/5.mp3"},
    {.node = "cookie2", .hint = "cookies2Ani", .tap = "cookies2W",
     .chew = Eating, .voiceAfter = 1.0, .voice = "sounds/scene1/eating/3.mp3"},
    {.node = "cookie3", .hint = "cookies3Ani", .tap = "cookies3W",
     .chew = Eating, .voiceAfter = 1.0, .voice = "sounds/scene1/eating/4.mp3"},
    {.node = "cookie4", .hint = "cookies4Ani", .tap = "cookies4W",
     .chew = Eating, .voiceAfter = 1.0, .voice = "sounds/scene1/eating/5.mp3"},
    {.node = "teaCup", .hint = "teaAni", .tap = "teaW",
     .chew = Drinking, .voiceAfter = 2.33, .voice = "sounds/scene1/eating/0.mp3"},
    {.node = "juice", .hint = "juiceAni", .tap = "juiceW",
     .chew = Drinking, .voiceAfter = 2.33, .voice = "sounds/scene1/eating/1.mp3"},
};

// Resolves the food nodes as well as building the comb. The breakfast, root, room girl and hand
// nodes must be set before this runs, because the tool gets its own copy of the pointers.
void GamePlayScene1::makeComb() {
    for (int i = 0; i < Foods; ++i) foodNodes_[static_cast<size_t>(i)] = breakfast_->child(foods_[i].node);
    story::RubNodes nodes;
    nodes.tool = root_->child("comb");
    engine::Node* rect = root_->child("rect");
    nodes.zones = {rect};
    nodes.gauge = rect;
    for (const char* hair : Hair) nodes.progress.push_back(roomGirl_->at(hair));
    // The rect is zone, gauge and progress node at once. Left out of the progress list, its
    // opacity would stay put and combing would never complete.
    nodes.progress.push_back(rect);
    nodes.hand = hand_;
    story::RubHooks hooks;
    // Stops the looping combAni while the comb is held. The settled hook starts it again after a
    // release; a completion does not go through that hook.
    hooks.pickedUp = [this] { mainTimeline_->pause(); };
    hooks.completed = [this] { combed(); };
    hooks.settled = [this] { mainTimeline_->play("combAni", true); };
    comb = story::RubTool(*this, CombRow, nodes, hooks);
}

// --- breakfast -------------------------------------------------------------------------------

void GamePlayScene1::startBreakfast() {
    tableGirlTimeline_->play("ani0", true);
    breakfast_->setPosition(0, 0);
    // Only the first food is armed here; each later one is armed by the food before it, through
    // serveNext().
    foodReady[0] = true;
    breakfastTimeline_->play(foods_[0].hint, true);
}

// Handles a tap on the food that is ready: the tap animation starts at once, and the chew, the
// voice and the next food follow as timed steps. The loop needs no break, since the next food
// becomes ready only in a later step, so one tap eats at most one food.
void GamePlayScene1::eat(engine::Point p) {
    for (int i = 0; i < Foods; ++i) {
        const size_t k = static_cast<size_t>(i);
        if (!foodReady[k] || !touches(foodNodes_[k], p)) continue;
        const Food& food = foods_[i];
        playEffect("sounds/selection.mp3", false);
        // Cleared before anything is queued, so a second tap during the chewing cannot start the
        // sequence again.
        foodReady[k] = false;
        breakfastTimeline_->play(food.tap, false);
        tableGirlTimeline_->pause();
        tableGirlTimeline_->play("ani2", true);

        // Delays add up: the egg's chew comes 1.0 s after the tap and its voice at 2.0 s; the
        // tea's voice comes at 3.33 s. The food reference stays valid after this method returns
        // because it points into the static table.
        std::vector<std::pair<double, Step>> steps = {
            {ChewAfterSeconds, [this, &food] { playEffect(food.chew, false); }},
            {food.voiceAfter, [this, &food, i] {
                 playEffect(food.voice, false);
                 completionCue();
                 tableGirlTimeline_->play("ani0", true);
                 // The last food has no successor, so the breakfast leaves instead; this test also
                 // keeps serveNext() inside the table.
                 if (i + 1 < Foods) {
                     serveNext(i);
                 } else {
                     playEffect("popup-come.mp3", false);
                     mainTimeline_->play("breakfastBack", false);
                 }
             }}};
        // Only the last food gets these two steps. For the juice, the comb comes in 4.33 s after
        // the tap and can be used at 5.33 s.
        if (i + 1 == Foods) {
            steps.push_back({1.0, [this] {
                                 playEffect("popup-come.mp3", false);
                                 mainTimeline_->play("combCome", false);
                             }});
            steps.push_back({1.0, [this] { endBreakfast(); }});
        }
        after(std::move(steps));
    }
}

// The argument is the index of the food just eaten and must not be the last one, as the row after
// it is read.
void GamePlayScene1::serveNext(int eaten) {
    foodReady[static_cast<size_t>(eaten + 1)] = true;
    breakfastTimeline_->play(foods_[eaten + 1].hint, true);
}

// Runs a second after combCome has started, so the comb cannot be picked up before then.
void GamePlayScene1::endBreakfast() {
    comb.ready = true;
    mainTimeline_->play("combAni", true);
}

// --- combing and the ride --------------------------------------------------------------------

void GamePlayScene1::combed() {
    // Reached from the comb's completed hook, when the tool is no longer ready and is already
    // gliding to its exit.
    roomGirlTimeline_->play("ani2", true);
    after({{ScooterAfterSeconds,
            [this] {
                // The comb's row hides the hand at pick-up and shows it again only after a
                // release, so a completion leaves it hidden until here.
                hand_->setOpacity(255);
                mainTimeline_->play("scoterAni", false);
            }},
           {RideAfterSeconds,
            [this] {
                roomGirlTimeline_->play("ani0", true);
                rideTimeline_->play("ani0", false);
                cyclingGirlTimeline_->play("ani0", true);
                // Both sounds loop and have no end of their own; endRide() silences them.
                playEffect("sounds/scene1/bicycle-bell.mp3", true);
                playEffect("sounds/scene1/bicycle-loop.mp3", true);
            }},
           {RideSeconds, [this] { endRide(); }}});
}

// The sounds are stopped first: this ends the looping bell and wheels, and done any later it would
// also cut off the clips started below.
void GamePlayScene1::endRide() {
    stopAllEffect();
    cyclingGirlTimeline_->pause();
    completionCue();
    playEffect("sounds/star-particles-2.mp3", false);
    playEffect("congratulation.mp3", false);
    playEffect("completion.mp3", false);
    showLevelEnd(Level);
}
