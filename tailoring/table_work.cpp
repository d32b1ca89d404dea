// The table work: the cloth from the rack, measuring, cutting, spraying, and pressing the wrinkles
// away with the iron and then the straightener.
#include <string>

#include "engine/actions/action.h"
#include "engine/layouts/layout.h"
#include "engine/nodes/sprite.h"
#include "shell/keys.h"
#include "tailoring/tailoring_scene.h"

namespace {

const double ReopenRackAfter = 1.0;
const double MeasureGateAfterDone = 1.0;
const double MeasuringSeconds = 4.0;
const double CuttingSeconds = 2.67;
const double SprayingSeconds = 3.0;
const double NextToolAfter = 1.0;      // from a tool coming in to its gate opening
const double ParkingSeconds = 0.5;     // a finished tool's trip off the table
const double AfterIronSeconds = 0.5;
const double PanelAfterStraightener = 0.5;
const double DesignHintAfterPanel = 1.0;
const int RubsPerIroningSound = 30;

std::string numbered(const std::string& name, int i) { return name + std::to_string(i); }

}  // namespace

// The two pressing tools: where they rest and park, their hint, their gate and held flag, and the
// customer's threshold and voice for them.
struct TailoringScene::Tool {
    const char* node;
    engine::Point rest;
    engine::Point parked;
    const char* hint;
    bool TailoringScene::*gate;
    bool TailoringScene::*held;
    SlideHome TailoringScene::*slide;      // its trip back to rest after a release
    int customers::Customer::*threshold;
    int customers::Customer::*voice;
    bool clearsWrinkles;                   // the last tool leaves no wrinkle at all
    void (TailoringScene::*done)();
};

const TailoringScene::Tool TailoringScene::tools_[2] = {
    {.node = "iron", .rest = {578.28f, 228.83f}, .parked = {1010, 214.48f}, .hint = "ironAni",
     .gate = &TailoringScene::ironGate, .held = &TailoringScene::ironHeld, .slide = &TailoringScene::ironSlide_,
     .threshold = &customers::Customer::ironThreshold, .voice = &customers::Customer::ironVoice,
     .clearsWrinkles = false, .done = &TailoringScene::ironDone},
    {.node = "straightner", .rest = {572.95f, 228.83f}, .parked = {1010, 166.64f}, .hint = "straightnerAni",
     .gate = &TailoringScene::straightenerGate, .held = &TailoringScene::straightenerHeld,
     .slide = &TailoringScene::straightenerSlide_,
     .threshold = &customers::Customer::straightenerThreshold, .voice = &customers::Customer::straightenerVoice,
     .clearsWrinkles = true, .done = &TailoringScene::straightenerDone},
};

void TailoringScene::pickCloth(engine::Point p) {
    const std::string folder = customer_.folder;
    for (int i = 0; i < 6 && clothGate; ++i) {
        if (!hits(rootChild(numbered("rackCloth", i)), p)) continue;
        play(customer_.clothPicked);
        rootChild("tableCloth")->setVisible(true);
        rootSprite("tableCloth")->setPicture(folder + numbered("tableCloth", i) + ".png");
        rootSprite("tableCutCloth")->setPicture(folder + numbered("tableClothCut", i) + ".png");
        rootSprite("tableAfterCutCloth")->setPicture(folder + numbered("tableClothCutFinal", i) + ".png");
        keys::initialColourSelected.set(i);
        timeline_->play("tableClothW", false);
        clothGate = false;
        // The rack opens again: until "done" the last pick counts. Once "done" was tapped it stays
        // shut, or a later rack tap would change the cloth under the measuring.
        after({{ReopenRackAfter, [this] {
                    play(customer_.afterPick);
                    if (!clothChosen_) clothGate = true;
                }}});
    }
}

void TailoringScene::tapClothDone(engine::Point p) {
    engine::Node* done = rootChild("done");
    if (!done->visible() || !hits(done, p)) return;
    play(customer_.clothDone);
    clothChosen_ = true;
    done->setVisible(false);
    done->setScale(0);
    clothGate = false;
    timeline_->play("measureAni", true);
    after({{MeasureGateAfterDone, [this] {
                play(customer_.afterDone);
                clothGate = false;
                timeline_->play("measureAni", true);
                measureGate = true;
            }}});
}

// Measuring, cutting and spraying: a tap on the tool closes its gate and starts its work; when
// the work is over the next tool comes in.
struct TailoringScene::TableTap {
    bool TailoringScene::*gate;
    const char* node;
    const char* work;
    bool workLoops;
    const char* sound;
    bool soundLoops;
    bool raisesWrinkles;                   // spraying brings the wrinkles up while it lasts
    double seconds;                        // how long the work takes
    customers::Cues customers::Customer::*cues;
    const char* nextCome;
    bool TailoringScene::*nextGate;
    const char* nextHint;
};

const TailoringScene::TableTap TailoringScene::tableTaps_[3] = {
    {.gate = &TailoringScene::measureGate, .node = "tableCloth",
     .work = "measureW", .workLoops = true,
     .sound = "sounds/s_3_4_5_6/inchesTapeMeasuringSound.mp3", .soundLoops = false,
     .raisesWrinkles = false, .seconds = MeasuringSeconds, .cues = &customers::Customer::measured,
     .nextCome = "scissorCome", .nextGate = &TailoringScene::clothCutGate, .nextHint = "scissorAni"},
    {.gate = &TailoringScene::clothCutGate, .node = "scissor",
     .work = "scissorW", .workLoops = false,
     .sound = "sounds/s_3_4_5_6/scissor_Loop.mp3", .soundLoops = true,
     .raisesWrinkles = false, .seconds = CuttingSeconds, .cues = &customers::Customer::clothCut,
     .nextCome = "handShowerCome", .nextGate = &TailoringScene::sprayGate, .nextHint = "handShowerAni"},
    {.gate = &TailoringScene::sprayGate, .node = "handShower",
     .work = "handShowerW", .workLoops = false,
     .sound = "sounds/intro/shower.mp3", .soundLoops = true,
     .raisesWrinkles = true, .seconds = SprayingSeconds, .cues = &customers::Customer::sprayed,
     .nextCome = "ironCome", .nextGate = &TailoringScene::ironGate, .nextHint = "ironAni"},
};

void TailoringScene::tapTableTools(engine::Point p) {
    for (const TableTap& tap : tableTaps_) {
        if (!(this->*tap.gate) || !hits(rootChild(tap.node), p)) continue;
        this->*tap.gate = false;
        timeline_->play(tap.work, tap.workLoops);
        if (tap.raisesWrinkles) rootChild("wrinkles")->run(engine::opacityTo(tap.seconds, 255));
        playEffect(tap.sound, tap.soundLoops);
        bringIn(tap.seconds, true, customer_.*tap.cues, tap.nextCome, tap.nextGate, tap.nextHint);
    }
}

void TailoringScene::bringIn(double seconds, bool stopSounds, const customers::Cues& cues, const char* come,
                             bool TailoringScene::*gate, const char* hint) {
    after({{seconds,
            [this, stopSounds, &cues, come] {
                if (stopSounds) stopAllEffect();
                play(cues);
                timeline_->play(come, false);
            }},
           {NextToolAfter, [this, gate, hint] {
                this->*gate = true;
                timeline_->play(hint, true);
            }}});
}

void TailoringScene::pickUpTools(engine::Point p) {
    for (const Tool& tool : tools_) {
        if (!(this->*tool.gate) || !hits(rootChild(tool.node), p)) continue;
        if (customer_.stopBeforePickup) stopAllEffect();
        playEffect("sounds/s_3_4_5_6/dragCloth.mp3", false);
        this->*tool.held = true;
        (this->*tool.slide).caught(rootChild(tool.node));  // caught on its way home: it stays in the hand
        rootChild("handP")->setOpacity(0);
        timeline_->pause();  // the hint freezes while the tool is in the hand
    }
}

void TailoringScene::dragTools(engine::Point p) {
    for (const Tool& tool : tools_) {
        if (!(this->*tool.held)) continue;
        engine::Node* node = rootChild(tool.node);
        node->setPosition(p);
        if (node->bounds().intersects(rootChild("wrinkles")->bounds())) rub(tool);
    }
}

// One rubbing move: the wrinkles lose one step of opacity, and the tool is done once they are at
// its threshold (tested before the step, so reaching the threshold is not yet enough).
void TailoringScene::rub(const Tool& tool) {
    ++rubCount;
    if (rubCount % RubsPerIroningSound == 0) {
        stopAllEffect();
        playEffect("sounds/s_3_4_5_6/ironingCloth.mp3", false);
    }
    engine::Node* wrinkles = rootChild("wrinkles");
    const int opacity = wrinkles->opacity();
    if (opacity <= customer_.*tool.threshold)
        toolComplete(tool);
    else
        wrinkles->setOpacity(static_cast<uint8_t>(opacity - 1));
}

void TailoringScene::toolComplete(const Tool& tool) {
    stopAllEffect();
    rubCount = 0;
    voiceClip(customer_.*tool.voice);
    if (tool.clearsWrinkles) rootChild("wrinkles")->setOpacity(0);
    rootChild(tool.node)->run(engine::glideTo(ParkingSeconds, tool.parked));
    rootChild("handP")->setOpacity(255);
    this->*tool.gate = false;
    this->*tool.held = false;
    completionCue();
    (this->*tool.done)();
}

void TailoringScene::ironDone() {
    bringIn(AfterIronSeconds, false, customer_.afterIron, "straightnerCome", &TailoringScene::straightenerGate,
            "straightnerAni");
}

void TailoringScene::straightenerDone() {
    after({{PanelAfterStraightener, [this] { panelArrives(); }},
           {DesignHintAfterPanel, [this] { designHintStarts(); }}});
}

// The tool goes back to its place; the wrinkles and the rub count keep what was reached.
void TailoringScene::releaseTools() {
    for (const Tool& tool : tools_) {
        if (!(this->*tool.held)) continue;
        stopAllEffect();
        playEffect("sounds/pop_up_close.mp3", false);
        this->*tool.held = false;
        const char* hint = tool.hint;
        (this->*tool.slide).send(*this, rootChild(tool.node), tool.rest, [this, hint] {
            rootChild("handP")->setOpacity(255);
            timeline_->play(hint, true);
        });
    }
}
