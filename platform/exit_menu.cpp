/*
 * Slides the quit dialog in and out over a game scene and reports its state through two global
 * flags. Back and touches start a slide at once; the flag changes that mark its end are queued as
 * an action on this node, half a second behind. The only direct call on the host re-enables its
 * menu.
 */
#include "platform/exit_menu.h"

#include "engine/actions/action.h"
#include "engine/engine.h"
#include "engine/nodes/menu.h"
#include "shell/keys.h"
#include "shell/parental_gate.h"
#include "shell/screen_factory.h"
#include "shell/touches.h"

namespace {

const engine::Point DialogCentre{260, 480};
constexpr float DialogScale = 0.85f;
constexpr double Settle = 0.5;  // "exitIn" / "exitOut" under way, until the flags follow

}  // namespace

exitMenu* exitMenu::createExitMenu(engine::Menu* menu, engine::Node* layer) {
    auto* dialog = new exitMenu();
    return keptIfSetUp(dialog, dialog->init(menu, layer));
}

bool exitMenu::init(engine::Menu* menu, engine::Node* layer) {
    hostMenu_ = menu;
    hostLayer_ = layer;
    listenForTouches(this, [this](const engine::Touch& t) { return onTouchBegan(t); });
    loadDefault();
    return true;
}

void exitMenu::loadDefault() {
    blocked_ = false;
    dialog_.listen([this] { onBack(); });
    dialog_.load(this, DialogCentre, DialogScale);
}

void exitMenu::onBack() {
    // Raised before either slide, so the scene ignores touches while the dialog moves;
    // `statusExit` still holds the old state here and picks the direction.
    keys::touchStateParentScene.set(true);
    if (!keys::statusExit.get()) {
        dialog_.play("exitIn");
        afterSettle([] { keys::statusExit.set(true); });
    } else {
        dialog_.play("exitOut");
        afterSettle([] {
            keys::touchStateParentScene.set(false);
            keys::statusExit.set(false);
        });
    }
}

bool exitMenu::onTouchBegan(const engine::Touch& touch) {
    if (blocked_) return false;
    // Tested on every touch: the layout keeps the buttons out of reach until "exitIn" brings them in.
    if (dialog_.onNo(touch.location)) {
        dialog_.play("exitOut");
        if (hostMenu_) hostMenu_->setEnabled(true);
        afterSettle([] {
            keys::statusExit.set(false);
            keys::touchStateParentScene.set(false);
        });
    }
    // `statusExit` turns true 0.5 s after Back, so a tap on "yes" 0.3 s into the slide does
    // nothing, while one at 0.6 s reaches the gate.
    if (dialog_.onYes(touch.location) && keys::statusExit.get()) ParentalGate::ask(this, ExitDialog::quit);
    return false;  // never claimed: the scene's own handler sees the touch and checks the flags
}

void exitMenu::afterSettle(std::function<void()> flags) {
    run(engine::chain(engine::wait(Settle), engine::call(std::move(flags))));
}

void exitMenu::cleanup() {
    // The key callback captures `this`, so it goes before the base class cleans up.
    dialog_.stopListening();
    loadAd::cleanup();
}
