// The grown-up check: a panel with a button held for 3 s while a bar fills.
#include "shell/parental_gate.h"

#include "engine/actions/action.h"
#include "engine/engine.h"
#include "engine/input/listeners.h"
#include "engine/nodes/progress_bar.h"
#include "engine/nodes/sprite.h"
#include "shell/touches.h"

namespace {

// One flag for the whole process, created off at first use; `enabled` and `setEnabled` both reach
// it through this reference.
bool& setting() {
    static bool on = false;
    return on;
}

// The panel, in the screen's design points.
struct Part {
    const char* name;
    const char* picture;
    engine::Point at;
    int z;
};
const Part Shade{.name = "shade", .picture = "parentalGate/shade.png", .at = {320, 480}, .z = 0};
const Part Panel{.name = "bg", .picture = "parentalGate/bg.png", .at = {320, 480}, .z = 1};
const Part Question{.name = "question", .picture = "parentalGate/question.png", .at = {320, 590}, .z = 2};
const Part Button{.name = "hold", .picture = "parentalGate/hold.png", .at = {320, 470}, .z = 2};
const Part Track{.name = "track", .picture = "parentalGate/strip.png", .at = {320, 365}, .z = 2};
const Part Bar{.name = "bar", .picture = "parentalGate/bar.png", .at = {320, 365}, .z = 3};
constexpr uint8_t TrackOpacity = 90;

engine::Sprite* addPart(engine::Node* gate, const Part& part) {
    engine::Sprite* sprite = engine::Sprite::make(part.picture);
    sprite->setPosition(part.at);
    sprite->setGlobalZ(ParentalGate::ZOrder);   // drawn by its own global order, not its parent's
    gate->add(sprite, part.z, part.name);
    return sprite;
}

}  // namespace

bool ParentalGate::enabled() { return setting(); }

void ParentalGate::setEnabled(bool on) { setting() = on; }

void ParentalGate::ask(engine::Node* screen, std::function<void()> passed) {
    // With no screen to lay the panel on, the step also runs at once, before `ask` returns.
    if (!enabled() || !screen) {
        passed();
        return;
    }
    // On the scene itself, over the screen's layer and every overlay beside it.
    engine::Node* scene = screen;
    while (scene->parent()) scene = scene->parent();
    auto* gate = new ParentalGate(std::move(passed));
    // Hands the reference from `new` to the release pool; the scene's hold then keeps the panel,
    // until `close` removes it.
    gate->releaseLater();
    gate->setGlobalZ(ZOrder);
    scene->add(gate, int(ZOrder), "parentalGate");
    gate->build();
}

ParentalGate::ParentalGate(std::function<void()> passed) : passed_(std::move(passed)) {}

void ParentalGate::build() {
    addPart(this, Shade);
    addPart(this, Panel);
    addPart(this, Question);
    button_ = addPart(this, Button);
    addPart(this, Track)->setOpacity(TrackOpacity);
    // A progress bar wraps its sprite, so `addPart` cannot make it; position, global order and
    // name are set by hand to match. It lies over the track, one z higher.
    engine::Sprite* source = engine::Sprite::make(Bar.picture);
    bar_ = engine::ProgressBar::make(source);
    bar_->setPosition(Bar.at);
    bar_->setGlobalZ(ZOrder);
    add(bar_, Bar.z, Bar.name);

    // Every touch is the panel's while it is up, so nothing under it answers.
    engine::TouchListener* touch = listenForTouches(this, [this](const engine::Touch& t) { return touchBegan(t); });
    touch->ended = [this](const engine::Touch&) { letGo(); };
    touch->cancelled = [this](const engine::Touch&) { letGo(); };
    engine::KeyListener* key = engine::KeyListener::make();
    key->released = [this](engine::Key k) {
        if (k == engine::Key::Back || k == engine::Key::Backspace) close();
    };
    engine::get().input.addKey(key, this);
}

bool ParentalGate::touchBegan(const engine::Touch& touch) {
    // A touch beside the button closes the panel but is still taken, so the same tap does not also
    // reach the screen below.
    if (!button_->bounds().contains(toLocal(touch.location))) {
        close();
        return true;
    }
    holding_ = true;
    // The fill and the wait share `HoldSeconds`, so the bar reaches 100 as the step falls due;
    // letting go at 1.5 s drops it from about 50 to 0.
    bar_->run(engine::fillTo(HoldSeconds, 0, 100));
    run(engine::chain(engine::wait(HoldSeconds), engine::call([this] {
                          // Moved to a local first because `close` may free the gate, and
                          // `passed_` with it. Closing before the call means the panel is already
                          // gone when the step runs.
                          std::function<void()> passed = std::move(passed_);
                          close();
                          passed();
                      })));
    return true;
}

void ParentalGate::letGo() {
    // Touches that never began a hold end here too and have nothing to undo.
    if (!holding_) return;
    holding_ = false;
    // Cancels the waiting chain, so the step does not run. The fill is an action of the bar, not
    // of the gate, and needs its own stop before the percentage is reset.
    stopActions();
    bar_->stopActions();
    bar_->setPercent(0);
}

void ParentalGate::close() {
    // Removal may drop the last other reference; this one keeps the gate alive until the function
    // returns. Callers must not touch its members afterwards.
    engine::Held<engine::Node> keep(this);
    removeFromParent();
}
