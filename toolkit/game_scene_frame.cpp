#include "toolkit/game_scene_frame.h"

#include <initializer_list>

#include <utility>

#include "engine/actions/action.h"
#include "engine/core/counted.h"
#include "engine/engine.h"
#include "engine/nodes/emitter.h"
#include "engine/nodes/sprite.h"
#include "engine/render/renderer.h"
#include "platform/exit_menu.h"
#include "platform/ndk_helper.h"
#include "shell/game_play_scene_loading.h"
#include "shell/keys.h"
#include "shell/scene_directory.h"
#include "shell/touches.h"

namespace {

// Entry timeline: the ad request, then the squeeze, the overlay gone and touches accepted.
const double AdAfterSeconds = 4.0;
// Counted from the ad request, so the screen opens 4.0 + 0.5 = 4.5 s after entry.
const double OpenAfterAdSeconds = 0.5;
const int OverlayZ = 20;
// Above the overlay and the band, both at 20, so the dialog is not covered by either.
const int ExitDialogZ = 100;
const float ExitDialogGlobalZ = 10;

// Corner buttons, top right, above each other.
const engine::Point HomeAt{610.88f, 890.19f};
const engine::Point SoundAt{610.88f, 826.19f};
const engine::Point NextAt{610.88f, 765.0f};
const engine::Point CaptureAt{610.88f, 700.0f};
const int ButtonZ = 1;

const engine::Point ScreenCentre{320, 480};

// The band over everything above the design height.
const engine::Point BandAt{0, 960};
const float BandScaleX = 9.8f, BandScaleY = 10.0f;
const int BandZ = 20;

// The photo frame, turned to lie over the portrait screen.
const float CaptureFrameRotation = 90;
const int CaptureFrameZ = 5;

// Photo: shown at half the screen for 2 s, then it flies off below the bottom edge.
const char* const PhotoFile = "GalleryImageName.png";
const int PhotoZ = 5;
const double PhotoShownSeconds = 2.0;
const double PhotoFlightSeconds = 0.5;
const engine::Point PhotoParkedAt{480, -130};
// A photo as tall as the window ends up 0.15 * 960 = 144 design points high. Centred at y = -130
// it reaches from -202 to -58, wholly below the screen.
const float PhotoParkedScale = 0.15f;  // divided by the view's vertical scale
const double PhotoSettleSeconds = 0.2;

}  // namespace

namespace frame {

// Takes the handlers by value and moves each callback into its listener. Both listeners are
// registered with the owner, the node by which leave() later picks the ones to drop.
void listen(engine::Node* owner, Handlers handlers) {
    engine::Context& context = engine::get();
    context.input.setMotionEnabled(true);
    engine::MotionListener* motion = engine::MotionListener::make();
    motion->changed = std::move(handlers.motion);
    context.input.addMotion(motion, owner);

    engine::TouchListener* touches = listenForTouches(owner, std::move(handlers.began));
    touches->moved = std::move(handlers.moved);
    touches->ended = std::move(handlers.ended);
    touches->cancelled = std::move(handlers.cancelled);
}

void addTopBand(engine::Node* layer) {
    engine::Sprite* band = engine::Sprite::make("black.png");
    // With the anchor in the lower left corner, BandAt is where the band starts, and scaling
    // extends it up and to the right, away from the play area.
    band->setAnchor({0, 0});
    band->setScale(BandScaleX, BandScaleY);
    band->setPosition(BandAt);
    layer->add(band, BandZ);
}

// The order matters. Listeners go first, so no further touch reaches a screen that is on its way
// out, and the new scene is made last.
void leave(loadAd& layer, const std::string& target, Dropping dropping, std::span<const keys::KeyValue> writes) {
    engine::InputRouter& input = engine::get().input;
    if (dropping == Dropping::EveryListener)
        input.removeAll();
    else
        input.removeFor(&layer);
    layer.stopActions();
    // Before the selection sound; the other way round this call would cut that sound off.
    layer.stopAllEffect();
    layer.playEffect("sounds/selection.mp3", false);
    // Written before newScene() runs, so the next screen finds these values while it is being
    // made.
    keys::write(writes);
    layer.runScene(newScene(target));
}

// Returns null when no dialog could be made, and then adds nothing; callers must allow for that.
exitMenu* addExitDialog(engine::Node* layer) {
    exitMenu* dialog = exitMenu::createExitMenu(nullptr, layer);
    if (dialog) {
        dialog->setGlobalZ(ExitDialogGlobalZ);
        layer->add(dialog, ExitDialogZ);
    }
    return dialog;
}

}  // namespace frame

GameSceneFrame::~GameSceneFrame() = default;

void GameSceneFrame::listenForInput() {
    frame::listen(this, {[this](const engine::Motion& m) { accelerated(m); },
                         [this](const engine::Touch& t) { return touchBegan(t); },
                         [this](const engine::Touch& t) { touchMoved(t); },
                         [this](const engine::Touch& t) { touchEnded(t); },
                         [this](const engine::Touch& t) { touchCancelled(t); }});
}

void GameSceneFrame::setUpFrame() {
    engine::get().textures.clear();
    listenForInput();
    keys::sceneTurn.set(1);
    keys::statusExit.set(false);
    // frontOfTouch() ignores touches while this key is true, so a value left over from an earlier
    // screen would keep this one from answering.
    keys::touchStateParentScene.set(false);
    frame::addTopBand(this);
    makeFrameMembers();
}

// Call after setUpFrame(), which makes the sprite, and before enter() ends: enter() adds the other
// members itself but not this one, and then drops the hold that kept it alive.
void GameSceneFrame::placeCaptureFrame(engine::Node* root) {
    captureFrame_->setPosition(ScreenCentre);
    captureFrame_->setRotation(CaptureFrameRotation);
    root->add(captureFrame_, CaptureFrameZ);
    captureFrame_->setVisible(false);
}

void GameSceneFrame::makeFrameMembers() {
    homeButton_ = engine::Sprite::make("home.png");
    homeButton_->setName("home");
    nextButton_ = engine::Sprite::make("next.png");
    nextButton_->setName("next");
    captureButton_ = engine::Sprite::make("capture.png");
    captureButton_->setName("capture");
    captureFrame_ = engine::Sprite::make("captureFrame.png");
    captureFrame_->setName("captureFrame");
    clickParticle_ = engine::Emitter::make("particles/click.plist");
    moveParticle_ = engine::Emitter::make("particles/moveParticle.plist");
    newExplosion_ = engine::Emitter::make("particles/explosionNew.plist");
    completionBurst_ = engine::Emitter::make("particles/explosion.plist");
    dressBurst4_ = engine::Emitter::make("particles/dressExplosion4.plist");
    dressBurst3_ = engine::Emitter::make("particles/dressExplosion3.plist");
    dressBurst2_ = engine::Emitter::make("particles/dressExplosion2.plist");
    // The entering step adds them to the layer; a scene made inside another scene's timed step
    // enters only on the next frame, after the release pool has drained, so hold them till then.
    for (engine::Node* member :
         std::initializer_list<engine::Node*>{homeButton_, nextButton_, captureButton_, captureFrame_,
                                              clickParticle_, moveParticle_, newExplosion_,
                                              completionBurst_, dressBurst4_, dressBurst3_, dressBurst2_})
        waitingForEntry_.emplace_back(member);
}

void GameSceneFrame::enter() {
    SendMessageWithParams("hideAd", nullptr);
    setScaleY(1.0f);
    // Set before the timeline starts and cleared by its last step, so touches on the buttons added
    // below do nothing until then.
    entryBlock = true;

    // Without an overlay the entry still runs its course, on the layer itself.
    loadingOverlay_ = GamePlaySceneLoading::createGamePlaySceneLoading(nullptr, this, 0);
    // The timeline needs a node to run on. The layer stands in when there is no overlay, so
    // entryBlock is cleared either way.
    engine::Node* overlay = loadingOverlay_ ? static_cast<engine::Node*>(loadingOverlay_) : this;
    if (loadingOverlay_) {
        loadingOverlay_->setPosition(0, 0);
        add(loadingOverlay_, OverlayZ);
    }
    overlay->run(engine::chain(engine::wait(AdAfterSeconds), engine::call([this] { entryAd(); }),
                               engine::wait(OpenAfterAdSeconds), engine::call([this, overlay] {
                                   setSceneScale(this);
                                   // When the layer stands in for the overlay, hiding it would
                                   // hide the whole screen.
                                   if (overlay != this) overlay->setVisible(false);
                                   entryBlock = false;
                               })));

    homeButton_->setPosition(HomeAt);
    add(homeButton_, ButtonZ);
    nextButton_->setPosition(NextAt);
    add(nextButton_, ButtonZ);
    addSoundButton(SoundAt.x, SoundAt.y, this);
    captureButton_->setPosition(CaptureAt);
    add(captureButton_, ButtonZ);

    successSparkle_ = engine::Emitter::make("particles/successSparkle_fullScreen.plist");
    const std::pair<engine::Emitter*, int> particles[] = {
        {clickParticle_, 6}, {completionBurst_, 5}, {dressBurst4_, 5}, {dressBurst3_, 5},
        {dressBurst2_, 5},   {successSparkle_, 6},  {moveParticle_, 6}, {newExplosion_, 6},
    };
    // Added in the stopped state; an emitter shows nothing until a later restart(), as in
    // frontOfTouch() or completionCue().
    for (const auto& [particle, z] : particles) {
        particle->setPosition(ScreenCentre);
        add(particle, z);
        particle->stop();
    }

    exitDialog_ = frame::addExitDialog(this);

    loadAd::enter();
    // The layer holds the added nodes now, so the extra references can go.
    waitingForEntry_.clear();
}

void GameSceneFrame::entryAd() { loadInterAd(this, nullptr); }

// Motion events arrive here through listenForInput(), and the frame itself has no use for them.
void GameSceneFrame::accelerated(const engine::Motion&) {}

// A cancelled touch finishes like a lifted one, so a drag in progress is not left hanging.
void GameSceneFrame::touchCancelled(const engine::Touch& touch) {
    touchEnded(touch);
    clickParticle_->stop();
}

engine::Point GameSceneFrame::layerPoint(const engine::Touch& touch) const {
    return toLocal(touch.location);
}

// The point must be in the same space as the node's bounds. frontOfTouch() passes layer points,
// which suits buttons that are direct children of the layer.
bool GameSceneFrame::hits(engine::Node* node, engine::Point point) const {
    return node->bounds().contains(point);
}

// Returns the point in layer space when the screen may go on with the touch. An empty result means
// it was ignored or has already started a change of scene, so the caller must stop there.
std::optional<engine::Point> GameSceneFrame::frontOfTouch(const engine::Touch& touch,
                                                          const std::string& homeTarget,
                                                          const std::string& nextTarget,
                                                          Dropping dropping) {
    if (!isSceneTouchEnable() || entryBlock || keys::touchStateParentScene.get()) return std::nullopt;
    const engine::Point p = layerPoint(touch);
    clickParticle_->setPosition(p);
    clickParticle_->restart();

    if (hits(homeButton_, p)) {
        leave(homeTarget, dropping);
        return std::nullopt;
    }
    if (hits(nextButton_, p)) {
        leave(nextTarget, dropping);
        return std::nullopt;
    }
    // A photo does not end the touch: whatever lies under the button still answers.
    if (hits(captureButton_, p)) startCapture();
    return p;
}

void GameSceneFrame::leave(const std::string& target, Dropping dropping) {
    // Static, so the span handed to frame::leave() refers to storage that outlasts the call.
    static const keys::KeyValue writes[] = {{keys::HandPointerPosition, 2}};
    frame::leave(*this, target, dropping, writes);
}

// Each delay counts from the step before it, not from the call: {1.0, A}, {0.5, B} runs A at 1.0 s
// and B at 1.5 s. The chain runs on the layer, so the stopActions() in leave() drops steps still
// waiting.
void GameSceneFrame::after(std::vector<std::pair<double, Step>> steps) {
    std::vector<engine::Action*> actions;
    for (auto& [delay, step] : steps) {
        actions.push_back(engine::wait(delay));
        actions.push_back(engine::call(std::move(step)));
    }
    run(engine::chain(actions));
}

void GameSceneFrame::completionCue() {
    playEffect("sounds/completion.mp3", false);
    completionBurst_->restart();
}

void GameSceneFrame::startCapture() {
    // An action may have left the button at some size in between; stopping it and resetting the
    // scale brings the button back whole after the photo.
    captureButton_->stopActions();
    captureButton_->setScale(1.0f);
    // Stays off until onScreenShot2(), so a second capture cannot begin while this one is pending.
    disableSceneTouch();
    playEffect("sounds/Camera.mp3", false);
    homeButton_->setVisible(false);
    captureButton_->setVisible(false);
    nextButton_->setVisible(false);
    hideSoundBtn();
    captureFrame_->setVisible(true);
    // Takes the picture at scale 1, without the scene scale; onScreenShot2() puts that back
    // through setSceneScale().
    engine::Node::setScale(1.0f, 1.0f);
    engine::get().textures.clear();
    // The layer is held until the capture is done, even if its scene is replaced meanwhile.
    engine::Held<engine::Node> keep(this);
    engine::captureFrame(PhotoFile, [this, keep](bool ok, const std::string& path) {
        onScreenShot2(ok, path);
    });
}

void GameSceneFrame::onScreenShot2(bool succeeded, const std::string&) {
    enableSceneTouch();
    homeButton_->setVisible(true);
    captureButton_->setVisible(true);
    nextButton_->setVisible(true);
    showSoundBtn();
    setSceneScale(this);
    // A failed photo takes the frame down too: left up, it told the child a photo was on its way.
    captureFrame_->setVisible(false);
    if (!succeeded) return;

    engine::Context& context = engine::get();
    engine::Sprite* photo = engine::Sprite::makeFromPath(context.files.writableDir() + PhotoFile);
    photo->setPosition(ScreenCentre);
    add(photo, PhotoZ);
    // The picture holds the window's pixels; the view stretches design points to pixels, so half
    // the window in pixels is that over the view's scale on each axis.
    const engine::Extent window = context.view.windowPixels();
    const engine::Extent size = photo->size();
    if (size.width > 0 && size.height > 0)
        photo->setScale(window.width / 2 / context.view.scaleX() / size.width,
                        window.height / 2 / context.view.scaleY() / size.height);
    photo->run(engine::chain(
        engine::wait(PhotoShownSeconds),
        engine::together(engine::smooth(engine::glideTo(PhotoFlightSeconds, PhotoParkedAt)),
                         engine::growTo(PhotoFlightSeconds, PhotoParkedScale / context.view.scaleY())),
        engine::wait(PhotoSettleSeconds), engine::call([photo] {
            photo->setZ(0);
            // Parked below the screen nothing shows or reads it again: it goes, with its
            // window-sized picture, so many photos do not add up. The file stays.
            photo->removeFromParent();
        })));
}
