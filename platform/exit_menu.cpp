#include "platform/exit_menu.h"

#include "engine/actions/action.h"
#include "engine/engine.h"
#include "engine/layouts/layout.h"
#include "engine/nodes/menu.h"
#include "shell/keys.h"

namespace {

const engine::Point DialogPosition{260, 480};
const engine::Point Middle{0.5f, 0.5f};
constexpr float DialogScale = 0.85f;
constexpr float DialogGlobalZ = 20;
constexpr int KeyPriority = 3;
constexpr double Settle = 0.5;  // "exitIn" / "exitOut" under way, until the flags follow

}  // namespace

exitMenu* exitMenu::createExitMenu(engine::Menu* menu, engine::Node* layer) {
    auto* dialog = new exitMenu();
    if (!dialog->init(menu, layer)) {
        dialog->cleanup();
        dialog->release();
        return nullptr;
    }
    dialog->releaseLater();
    return dialog;
}

exitMenu::~exitMenu() { dropKeyListener(); }

bool exitMenu::init(engine::Menu* menu, engine::Node* layer) {
    hostMenu_ = menu;
    hostLayer_ = layer;
    engine::TouchListener* touch = engine::TouchListener::make();
    touch->swallow = true;
    touch->began = [this](const engine::Touch& t) { return onTouchBegan(t); };
    engine::get().input.addTouch(touch, this);
    loadDefault();
    return true;
}

void exitMenu::loadDefault() {
    blocked_ = false;
    keyListener_ = engine::KeyListener::make();
    keyListener_->released = [this](engine::Key key) { onKeyReleased(key); };
    engine::get().input.addKey(keyListener_.get(), KeyPriority);

    dialog_ = engine::loadLayout("exitMenu.csb");
    dialog_->setPosition(DialogPosition);
    dialog_->setAnchor(Middle);
    dialog_->setGlobalZ(DialogGlobalZ);
    dialog_->setScale(DialogScale);
    add(dialog_, 0);
    timeline_ = engine::loadTimeline("exitMenu.csb");
    dialog_->run(timeline_);
    timeline_->pauseAt(0);
    bg_ = dialog_->child("bg");
    yes_ = bg_->child("yes");
    no_ = bg_->child("no");
}

void exitMenu::onKeyReleased(engine::Key key) {
    if (key != engine::Key::Back && key != engine::Key::Backspace) return;
    keys::touchStateParentScene.set(true);
    if (!keys::statusExit.get()) {
        timeline_->play("exitIn", false);
        afterSettle([] { keys::statusExit.set(true); });
    } else {
        timeline_->play("exitOut", false);
        afterSettle([] {
            keys::touchStateParentScene.set(false);
            keys::statusExit.set(false);
        });
    }
}

bool exitMenu::onTouchBegan(const engine::Touch& touch) {
    if (blocked_) return false;
    // Tested on every touch: the layout keeps the buttons out of reach until "exitIn" brings them in.
    const engine::Point q = bg_->toLocal(touch.location);
    if (no_->bounds().contains(q)) {
        timeline_->play("exitOut", false);
        if (hostMenu_) hostMenu_->setEnabled(true);
        afterSettle([] {
            keys::statusExit.set(false);
            keys::touchStateParentScene.set(false);
        });
    }
    if (yes_->bounds().contains(q) && keys::statusExit.get()) engine::get().exitProgram(0);
    return false;  // never claimed: the scene's own handler sees the touch and checks the flags
}

void exitMenu::afterSettle(std::function<void()> flags) {
    run(engine::chain(engine::wait(Settle), engine::call(std::move(flags))));
}

void exitMenu::cleanup() {
    dropKeyListener();
    loadAd::cleanup();
}

void exitMenu::dropKeyListener() {
    if (keyListener_ && engine::hasContext()) engine::get().input.remove(keyListener_.get());
}
