// The customer scene's set-up, its touch handlers in their fixed test order, the shared cues and
// the ways out. The steps themselves live in table_work, pattern_work, sewing and hand_over.
#include "tailoring/tailoring_scene.h"

#include "engine/actions/action.h"
#include "engine/engine.h"
#include "engine/layouts/layout.h"
#include "engine/nodes/emitter.h"
#include "engine/nodes/sprite.h"
#include "platform/ndk_helper.h"
#include "shell/keys.h"
#include "shell/scene_directory.h"

namespace {

const char* const TailorLayout = "scene3TailorGirl.csb";
const char* const LightLayout = "scene3Light.csb";
const int FirstDesignFrame = 60;

// The band over everything above the design height.
const engine::Point BandAt{0, 960};
const float BandScaleX = 9.8f, BandScaleY = 10.0f;
const int BandZ = 20;

const engine::Point CaptureFrameAt{320, 480};
const float CaptureFrameRotation = 90;
const int CaptureFrameZ = 5;

const double OrderStartsAfter = 1.0;

}  // namespace

TailoringScene::TailoringScene(const customers::Customer& customer) : customer_(customer) {}

TailoringScene::~TailoringScene() = default;

bool TailoringScene::init() {
    engine::Context& context = engine::get();
    context.textures.clear();
    listenForInput();
    keys::sceneTurn.set(1);
    keys::statusExit.set(false);
    keys::touchStateParentScene.set(false);

    engine::Sprite* band = engine::Sprite::make("black.png");
    band->setAnchor({0, 0});
    band->setScale(BandScaleX, BandScaleY);
    band->setPosition(BandAt);
    add(band, BandZ);

    makeFrameMembers();

    root_ = engine::loadLayout(customer_.rootLayout);
    timeline_ = engine::loadTimeline(customer_.rootLayout);
    root_->run(timeline_);
    root_->setPosition(0, 0);
    add(root_, 0);

    panel_ = root_->child("part2");
    designTimeline_ = engine::loadTimeline(customer_.designLayout);
    panel_->run(designTimeline_);
    if (customer_.designPausedAtStart) designTimeline_->pauseAt(FirstDesignFrame);

    tailorNode_ = root_->child("girl");
    tailorTimeline_ = engine::loadTimeline(TailorLayout);
    tailorNode_->run(tailorTimeline_);
    tailorTimeline_->play("ani0", true);

    customerNode_ = root_->child(customer_.customerNode);
    customerTimeline_ = engine::loadTimeline(customer_.customerTimeline);
    customerNode_->run(customerTimeline_);
    customerTimeline_->play("ani0", true);

    lightNode_ = root_->child("light");
    lightTimeline_ = engine::loadTimeline(LightLayout);
    lightNode_->run(lightTimeline_);
    lightTimeline_->play("ani0", true);

    captureFrame_->setPosition(CaptureFrameAt);
    captureFrame_->setRotation(CaptureFrameRotation);
    root_->add(captureFrame_, CaptureFrameZ);
    captureFrame_->setVisible(false);
    return true;
}

void TailoringScene::entryAd() {
    if (customer_.rewardedVideoAtEntry)
        SendMessageWithParams("DisplayUnityRewardedVideoAd", nullptr);
    else
        GameSceneFrame::entryAd();
}

void TailoringScene::entered() {
    GameSceneFrame::entered();
    after({{OrderStartsAfter, [this] {
                clothGate = true;
                timeline_->play("tableClothAni", true);
            }}});
}

bool TailoringScene::touchBegan(const engine::Touch& touch) {
    if (!isSceneTouchEnable() || entryBlock || keys::touchStateParentScene.get()) return false;
    const engine::Point p = layerPoint(touch);
    clickParticle_->setPosition(p);
    clickParticle_->restart();

    if (hits(homeButton_, p)) {
        leave("GamePlaySceneSelection");
        return false;
    }
    if (hits(nextButton_, p)) {
        leave(customer_.nextScene);
        return false;
    }
    // A photo does not end the touch: the tool under the button still answers.
    if (hits(captureButton_, p)) startCapture();

    pickCloth(p);
    tapClothDone(p);
    measure(p);
    cutCloth(p);
    spray(p);
    pickUpTools(p);

    pickDesign(p);
    pickColour(p);
    tapPanelDone(p);
    chalk(p);
    cutPattern(p);

    pickNeedle(p);
    pickThread(p);
    sew(p);

    pay(p);
    handOverBag(p);
    return true;
}

void TailoringScene::touchMoved(const engine::Touch& touch) {
    const engine::Point p = layerPoint(touch);
    clickParticle_->setPosition(p);
    dragTools(p);
}

void TailoringScene::touchEnded(const engine::Touch&) {
    clickParticle_->stop();
    releaseTools();
}

void TailoringScene::leave(const std::string& target) {
    engine::get().input.removeFor(this);
    stopActions();
    stopAllEffect();
    playEffect("sounds/selection.mp3", false);
    keys::HandPointerPosition.set(2);
    runScene(newScene(target));
}

void TailoringScene::play(const customers::Cues& cues) {
    for (const customers::Cue& cue : cues) {
        switch (cue.kind) {
            case customers::Cue::Kind::Sound: playEffect(cue.file, false); break;
            case customers::Cue::Kind::Voice: voiceClip(cue.voice); break;
            case customers::Cue::Kind::Completion: completionCue(); break;
        }
    }
}

void TailoringScene::completionCue() {
    playEffect("sounds/completion.mp3", false);
    completionBurst_->restart();
}

void TailoringScene::voiceClip(int n) { playEffect(customers::voiceFile(n), false); }

void TailoringScene::after(std::vector<std::pair<double, Step>> steps) {
    std::vector<engine::Action*> actions;
    for (auto& [delay, step] : steps) {
        actions.push_back(engine::wait(delay));
        actions.push_back(engine::call(std::move(step)));
    }
    run(engine::chain(actions));
}

engine::Node* TailoringScene::rootChild(const std::string& name) { return root_->child(name); }

engine::Sprite* TailoringScene::rootSprite(const std::string& path) {
    return engine::as<engine::Sprite>(root_->at(path));
}

engine::Node* TailoringScene::panelChild(const std::string& name) { return panel_->child(name); }

engine::Sprite* TailoringScene::panelSprite(const std::string& name) {
    return engine::as<engine::Sprite>(panel_->child(name));
}

bool TailoringScene::hitsWithin(engine::Node* container, engine::Node* child, engine::Point layerPoint) const {
    return child->bounds().contains(container->toLocal(toWorld(layerPoint)));
}
