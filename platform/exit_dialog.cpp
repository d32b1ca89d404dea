/*
 * Puts the quit dialog under an owner node, slides it in or out and tells which button a touch is
 * on. Loading fills the node and timeline pointers that playing and the button tests use, so it
 * must come before them. Listening needs no layout, but its callback may.
 */
#include "platform/exit_dialog.h"

#include "engine/engine.h"
#include "engine/layouts/layout.h"
#include "engine/nodes/node.h"
#include "platform/overlay_layout.h"

namespace {
const char* const LayoutFile = "exitMenu.csb";
constexpr int KeyPriority = 3;
}  // namespace

void ExitDialog::listen(std::function<void()> onBack) {
    keyListener_ = engine::KeyListener::make();
    keyListener_->released = [onBack = std::move(onBack)](engine::Key key) {
        if (key == engine::Key::Back || key == engine::Key::Backspace) onBack();
    };
    engine::get().input.addKey(keyListener_.get(), KeyPriority);
}

void ExitDialog::stopListening() {
    // The destructor comes here too, perhaps after the engine's context has gone, so the context
    // is checked first.
    if (keyListener_ && engine::hasContext()) engine::get().input.remove(keyListener_.get());
}

void ExitDialog::load(engine::Node* owner, engine::Point centre, float scale) {
    const OverlayLayout layout = addOverlayLayout(owner, LayoutFile, centre, scale);
    timeline_ = layout.timeline;
    bg_ = layout.root->child("bg");
    yes_ = bg_->child("yes");
    no_ = bg_->child("no");
}

void ExitDialog::play(const char* animation) { timeline_->play(animation, false); }

bool ExitDialog::onNo(engine::Point world) const { return no_->bounds().contains(bg_->toLocal(world)); }

bool ExitDialog::onYes(engine::Point world) const { return yes_->bounds().contains(bg_->toLocal(world)); }

void ExitDialog::quit() { engine::get().exitProgram(0); }
