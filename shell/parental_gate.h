#pragma once
// The optional grown-up check, for apps that want one before what a child should not do alone:
// opening the privacy page and quitting from an exit dialog's "yes". Off unless the app turns it
// on (the embedding's `parental_gate` setting, the runner's --parental-gate); off, asking passes at
// once and the screens behave as they always have.
//
// On, asking lays a panel over the screen: it asks a grown-up to hold its button for 3 s, and a
// bar fills while the button is held. Held long enough, the panel goes and the asked-for step
// runs; let go earlier, the bar empties and holding starts again. A tap beside the panel's button,
// or the Back key, closes the panel and nothing runs. While the panel is up it takes every touch,
// so nothing under it answers.
#include <functional>

#include "engine/nodes/node.h"

namespace engine {
class ProgressBar;
struct Touch;
}  // namespace engine

class ParentalGate : public engine::Node {
public:
    static constexpr double HoldSeconds = 3.0;
    static constexpr float ZOrder = 1000;   // over every layer of the screen, its dialogs included

    static bool enabled();
    static void setEnabled(bool on);

    // Off: `passed` runs now. On: the panel is laid over the scene of `screen` (any node of the
    // running screen) and `passed` runs once a grown-up has held the button; nothing runs if the
    // panel is closed.
    static void ask(engine::Node* screen, std::function<void()> passed);

private:
    explicit ParentalGate(std::function<void()> passed);
    void build();
    bool touchBegan(const engine::Touch& touch);
    void letGo();
    void close();

    std::function<void()> passed_;
    engine::Node* button_ = nullptr;
    engine::ProgressBar* bar_ = nullptr;
    bool holding_ = false;
};
