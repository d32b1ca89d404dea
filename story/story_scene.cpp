// The story scenes' layouts, their touch order, leaving and the level end.
#include "story/story_scene.h"

#include <optional>

#include "engine/layouts/layout.h"
#include "engine/nodes/emitter.h"
#include "shell/level_up.h"

StoryScene::~StoryScene() = default;

engine::Node* StoryScene::addRoot(const std::string& layout, engine::Timeline** timeline) {
    engine::Node* root = engine::loadLayout(layout);
    *timeline = engine::loadTimeline(layout);
    // The timeline has to be running on the root before a later play() on it can move anything;
    // the caller gets it through the out parameter, which must not be null.
    root->run(*timeline);
    root->setPosition(0, 0);
    add(root, 0);
    return root;
}

engine::Timeline* StoryScene::runTimeline(engine::Node* node, const std::string& layout,
                                          const char* animation) {
    engine::Timeline* timeline = engine::loadTimeline(layout);
    node->run(timeline);
    // Without an animation name the timeline is attached but starts nothing, and the caller plays
    // it when needed.
    if (animation) timeline->play(animation, true);
    return timeline;
}

bool StoryScene::touchBegan(const engine::Touch& touch) {
    // Leaving a story scene drops every listener of the dispatcher, not only the layer's.
    const std::optional<engine::Point> p =
        frontOfTouch(touch, "MainMenu", nextSceneName(), Dropping::EveryListener);
    // An empty point means the touch was refused or used up by home or next, so the tasks are not
    // asked at all.
    return p && checkTasks(*p);
}

void StoryScene::touchMoved(const engine::Touch& touch) {
    // The exit dialog owns the touches: a tool or item held when it opened must not work under it;
    // lifting the finger still puts it back.
    if (keys::touchStateParentScene.get()) return;
    const engine::Point p = layerPoint(touch);
    clickParticle_->setPosition(p);
    moveTools(p);
}

void StoryScene::touchEnded(const engine::Touch& touch) {
    const engine::Point p = layerPoint(touch);
    clickParticle_->stop();
    releaseTools(p);
}

// With an unscaled parent at (100, 50) in the layer, the layer point (130, 70) becomes (30, 20). A
// node without a parent gets the point back unchanged.
engine::Point StoryScene::inParentOf(engine::Node* node, engine::Point layerPoint) const {
    engine::Node* parent = node->parent();
    return parent ? parent->toLocal(toWorld(layerPoint)) : layerPoint;
}

bool StoryScene::touches(engine::Node* node, engine::Point layerPoint) const {
    return node->bounds().contains(inParentOf(node, layerPoint));
}

void StoryScene::showLevelEnd(int level) {
    LevelUp* popup = LevelUp::createLevelUp(nullptr, this, level);
    // With no popup created, the call ends here and nothing is added.
    if (!popup) return;
    add(popup, LevelUp::ZOrder);
    popup->showLevelEnd();
}
