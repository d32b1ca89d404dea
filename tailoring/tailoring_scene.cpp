// The customer scene's set-up, its touch handlers in their fixed test order and the shared cues.
// The steps themselves live in table_work, pattern_work, sewing and hand_over.
#include "tailoring/tailoring_scene.h"

#include <optional>

#include "engine/layouts/layout.h"
#include "engine/nodes/emitter.h"
#include "engine/nodes/sprite.h"
#include "platform/ndk_helper.h"
#include "shell/keys.h"

namespace {

const char* const TailorLayout = "scene3TailorGirl.csb";
const char* const LightLayout = "scene3Light.csb";
// Used only for customers whose row sets designPausedAtStart.
const int FirstDesignFrame = 60;

const double OrderStartsAfter = 1.0;

// A timeline of `layout` run on `node`, idling: its "ani0" loops.
engine::Timeline* idle(engine::Node* node, const char* layout) {
    // The order matters: the timeline is bound to its node by run() before "ani0" is started on
    // it.
    engine::Timeline* timeline = engine::loadTimeline(layout);
    node->run(timeline);
    timeline->play("ani0", true);
    return timeline;
}

}  // namespace

// customer_ is a reference, so the row passed in must outlive the scene.
TailoringScene::TailoringScene(const customers::Customer& customer) : customer_(customer) {}

TailoringScene::~TailoringScene() = default;

// The root layout comes first, because the panel, the tailor, the customer and the light are all
// looked up beneath it. A layout for a new customer therefore needs children named "part2", "girl"
// and "light", plus the node named in the customer's row.
bool TailoringScene::init() {
    setUpFrame();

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
    tailorTimeline_ = idle(tailorNode_, TailorLayout);
    customerNode_ = root_->child(customer_.customerNode);
    customerTimeline_ = idle(customerNode_, customer_.customerTimeline);
    lightNode_ = root_->child("light");
    lightTimeline_ = idle(lightNode_, LightLayout);

    placeCaptureFrame(root_);
    return true;
}

// Exactly one of the two runs: a customer with a rewarded video at entry skips the base class's
// entry ad.
void TailoringScene::entryAd() {
    if (customer_.rewardedVideoAtEntry)
        SendMessageWithParams("DisplayUnityRewardedVideoAd", nullptr);
    else
        GameSceneFrame::entryAd();
}

void TailoringScene::entered() {
    GameSceneFrame::entered();
    // The gate opens in the same step that starts the hint, so clothGate is still false during the
    // first second.
    after({{OrderStartsAfter, [this] {
                clothGate = true;
                timeline_->play("tableClothAni", true);
            }}});
}

// Once frontOfTouch lets a point through, it goes to all the handlers in turn; none of them can
// stop the rest. A gate that one handler changes at once is therefore already changed for the
// handlers after it in the same touch.
bool TailoringScene::touchBegan(const engine::Touch& touch) {
    const std::optional<engine::Point> point = frontOfTouch(touch, "GamePlaySceneSelection", customer_.nextScene);
    if (!point) return false;
    const engine::Point p = *point;

    pickCloth(p);
    tapClothDone(p);
    tapTableTools(p);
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
    // The exit dialog owns the touches: a tool held when it opened must not rub under it.
    if (keys::touchStateParentScene.get()) return;
    const engine::Point p = layerPoint(touch);
    clickParticle_->setPosition(p);
    dragTools(p);
}

// Unlike touchMoved, this does not look at the exit dialog's key, so a tool held when the dialog
// opened is still released.
void TailoringScene::touchEnded(const engine::Touch&) {
    clickParticle_->stop();
    releaseTools();
}

// Starts all the cues within one call, in the order of the row; nothing here waits for one to
// finish before the next.
void TailoringScene::play(const customers::Cues& cues) {
    for (const customers::Cue& cue : cues) {
        switch (cue.kind) {
            case customers::Cue::Kind::Sound: playEffect(cue.file, false); break;
            case customers::Cue::Kind::Voice: voiceClip(cue.voice); break;
            case customers::Cue::Kind::Completion: completionCue(); break;
        }
    }
}

void TailoringScene::voiceClip(int n) { playEffect(customers::voiceFile(n), false); }

engine::Node* TailoringScene::rootChild(const std::string& name) { return root_->child(name); }

engine::Sprite* TailoringScene::rootSprite(const std::string& path) {
    return engine::as<engine::Sprite>(root_->at(path));
}

engine::Node* TailoringScene::panelChild(const std::string& name) { return panel_->child(name); }

engine::Sprite* TailoringScene::panelSprite(const std::string& name) {
    return engine::as<engine::Sprite>(panel_->child(name));
}

// A child's bounds are in its parent's space, so `container` must be the direct parent of `child`.
// The point goes from layer to world and then into that space.
bool TailoringScene::hitsWithin(engine::Node* container, engine::Node* child, engine::Point layerPoint) const {
    return child->bounds().contains(container->toLocal(toWorld(layerPoint)));
}
