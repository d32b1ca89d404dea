// The story scenes' shared creation steps, the touch order, leaving and the timed steps.
#include "story/story_scene.h"

#include <initializer_list>

#include "engine/actions/action.h"
#include "engine/engine.h"
#include "engine/layouts/layout.h"
#include "engine/nodes/emitter.h"
#include "engine/nodes/sprite.h"
#include "shell/keys.h"
#include "shell/level_up.h"
#include "shell/scene_directory.h"

namespace {

// The band over everything above the design height.
const engine::Point BandAt{0, 960};
const float BandScaleX = 9.8f, BandScaleY = 10.0f;
const int BandZ = 20;

const engine::Point CaptureFrameAt{320, 480};
const float CaptureFrameRotation = 90;
const int CaptureFrameZ = 5;

const int PopupZ = 20;

}  // namespace

StoryScene::~StoryScene() = default;

void StoryScene::storySetUp() {
    engine::get().textures.clear();
    listenForInput();
    keys::sceneTurn.set(1);
    keys::statusExit.set(false);
    keys::touchStateParentScene.set(false);

    engine::Sprite* band = engine::Sprite::make("black.png");
    band->setAnchor({0, 0});
    band->setScale(BandScaleX, BandScaleY);
    band->setPosition(BandAt);
    add(band, BandZ);

    rubCount = 0;
    makeFrameMembers();
}

engine::Node* StoryScene::addRoot(const std::string& layout, engine::Timeline** timeline) {
    engine::Node* root = engine::loadLayout(layout);
    *timeline = engine::loadTimeline(layout);
    root->run(*timeline);
    root->setPosition(0, 0);
    add(root, 0);
    return root;
}

engine::Timeline* StoryScene::runTimeline(engine::Node* node, const std::string& layout,
                                          const char* animation) {
    engine::Timeline* timeline = engine::loadTimeline(layout);
    node->run(timeline);
    if (animation) timeline->play(animation, true);
    return timeline;
}

void StoryScene::placeCaptureFrame(engine::Node* root) {
    captureFrame_->setPosition(CaptureFrameAt);
    captureFrame_->setRotation(CaptureFrameRotation);
    root->add(captureFrame_, CaptureFrameZ);
    captureFrame_->setVisible(false);
}

bool StoryScene::touchBegan(const engine::Touch& touch) {
    if (!isSceneTouchEnable() || entryBlock || keys::touchStateParentScene.get()) return false;
    const engine::Point p = layerPoint(touch);
    clickParticle_->setPosition(p);
    clickParticle_->restart();

    if (hits(homeButton_, p)) {
        leave("MainMenu");
        return false;
    }
    if (hits(nextButton_, p)) {
        leave(nextSceneName());
        return false;
    }
    // A photo does not end the touch: a task under the button still answers.
    if (hits(captureButton_, p)) startCapture();

    return checkTasks(p);
}

void StoryScene::touchMoved(const engine::Touch& touch) {
    const engine::Point p = layerPoint(touch);
    clickParticle_->setPosition(p);
    moveTools(p);
}

void StoryScene::touchEnded(const engine::Touch& touch) {
    const engine::Point p = layerPoint(touch);
    clickParticle_->stop();
    releaseTools(p);
}

void StoryScene::leave(const std::string& className) {
    engine::get().input.removeAll();
    stopActions();
    stopAllEffect();
    playEffect("sounds/selection.mp3", false);
    keys::HandPointerPosition.set(2);
    runScene(newScene(className));
}

void StoryScene::after(std::vector<std::pair<double, Step>> steps) {
    std::vector<engine::Action*> actions;
    for (auto& [delay, step] : steps) {
        actions.push_back(engine::wait(delay));
        actions.push_back(engine::call(std::move(step)));
    }
    run(engine::chain(actions));
}

void StoryScene::completionCue() {
    playEffect("sounds/completion.mp3", false);
    completionBurst_->restart();
}

bool StoryScene::touches(engine::Node* node, engine::Point layerPoint) const {
    engine::Node* parent = node->parent();
    const engine::Point p = parent ? parent->toLocal(toWorld(layerPoint)) : layerPoint;
    return node->bounds().contains(p);
}

void StoryScene::showLevelEnd(int level) {
    LevelUp* popup = LevelUp::createLevelUp(nullptr, this, level);
    if (!popup) return;
    add(popup, PopupZ);
    popup->showLevelEnd();
}
