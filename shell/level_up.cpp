#include "shell/level_up.h"

#include "engine/actions/action.h"
#include "engine/engine.h"
#include "engine/input/listeners.h"
#include "engine/layouts/layout.h"
#include "shell/keys.h"
#include "shell/scene_directory.h"
#include "shell/screen_factory.h"
#include "shell/touches.h"

namespace {

constexpr double LevelEndReady = 1.67;  // "ani1" has brought the buttons in
constexpr double GameEndReady = 1.17;   // "ani2" has
constexpr int LastSceneNumber = 7;

// Where home leads: the story levels go back to the main menu, the customers to the selection.
const char* homeScene(int level) { return level == 0 || level == 1 ? "MainMenu" : "GamePlaySceneSelection"; }

}  // namespace

// The buttons in the order they are tested, all on the same point, and where each leads from the
// popup's level. The layout's animation may hide next.
const LevelUp::Button LevelUp::buttons_[3] = {
    {.node = &LevelUp::home_, .whileShown = false,
     .target = [](LevelUp& popup) { popup.runScene(newScene(homeScene(popup.level_))); }},
    {.node = &LevelUp::next_, .whileShown = true,
     .target = [](LevelUp& popup) { popup.runSceneNumber(popup.level_ + 1); }},
    {.node = &LevelUp::replay_, .whileShown = false,
     .target = [](LevelUp& popup) { popup.runSceneNumber(popup.level_); }},
};

LevelUp* LevelUp::createLevelUp(engine::Menu* menu, engine::Node* layer, int level) {
    return create(menu, layer, level);
}

LevelUp* LevelUp::create(engine::Menu* menu, engine::Node* layer, int level) {
    auto* popup = new LevelUp();
    return keptIfSetUp(popup, popup->init(menu, layer, level));
}

LevelUp::~LevelUp() = default;

bool LevelUp::init(engine::Menu*, engine::Node* layer, int level) {
    parentLayer_ = layer;
    level_ = level;

    listenForTouches(this, [this](const engine::Touch& t) { return onTouchBegan(t); });
    ready_ = false;

    root_ = engine::loadLayout("levelUp.csb");
    timeline_ = engine::loadTimeline("levelUp.csb");
    root_->run(timeline_);
    root_->setPosition(0, 0);
    add(root_);

    bg_ = root_->at("black/bg");
    home_ = bg_->child("home");
    next_ = bg_->child("next");
    replay_ = bg_->child("replay");
    return true;
}

void LevelUp::entered() { Animations::entered(); }

void LevelUp::showLevelEnd() {
    playEffect("sounds/completion.mp3", false);
    run(engine::chain(engine::call([this] { timeline_->play("ani1", false); }),
                      engine::wait(LevelEndReady), engine::call([this] { ready_ = true; })));
}

void LevelUp::showGameEnd() {
    run(engine::chain(engine::call([this] { timeline_->play("ani2", false); }),
                      engine::wait(GameEndReady), engine::call([this] { ready_ = true; })));
}

bool LevelUp::onTouchBegan(const engine::Touch& touch) {
    // While the scene's exit dialog owns the touches the buttons wait: a scene they led to would
    // start with the dialog's flag up and refuse every touch.
    if (!ready_ || keys::touchStateParentScene.get()) return false;
    stopAllEffect();
    playEffect("sounds/selection.mp3", false);

    const engine::Point q = bg_->toLocal(touch.location);
    for (const Button& button : buttons_) {
        engine::Node* node = this->*button.node;
        if (button.whileShown && !node->visible()) continue;
        if (!node->bounds().contains(q)) continue;
        leave();
        button.target(*this);
    }
    return false;  // the popup never swallows a touch
}

void LevelUp::runSceneNumber(int n) {
    if (n > LastSceneNumber) return;
    runScene(newSceneNumber(n));
}

void LevelUp::leave() { engine::get().input.removeAll(); }
