#pragma once
// The quit dialog as both exit dialogs use it (the main menu's overlay and the game scenes'
// `exitMenu`): the layout "exitMenu.csb" with "bg" and its buttons "yes" and "no", the slides
// "exitIn" and "exitOut", the button tests, and the Back key that opens and closes it.
//
// The layout's first frame (and its state after "exitOut") keeps "yes" and "no" where no tap
// reaches them, which is what lets both owners test them on every touch. Nodes and the timeline
// belong to the scene graph; the pointers here do not own. The key listener has a fixed priority,
// so no node owns it: this object holds it and takes it out of the input router when the owner is
// cleaned up (`stopListening`) or goes.
#include <functional>

#include "engine/core/counted.h"
#include "engine/core/geometry.h"
#include "engine/input/listeners.h"

namespace engine {
class Node;
class Timeline;
}  // namespace engine

class ExitDialog {
public:
    ExitDialog() = default;
    ExitDialog(const ExitDialog&) = delete;
    ExitDialog& operator=(const ExitDialog&) = delete;
    ~ExitDialog() { stopListening(); }

    // `onBack` runs when the Back key (also reported for Escape) or Backspace is released; other
    // keys are ignored. The listener has the fixed priority 3.
    void listen(std::function<void()> onBack);
    void stopListening();

    // Adds the layout to `owner`, centred on `centre` and scaled by `scale`.
    void load(engine::Node* owner, engine::Point centre, float scale = 1);
    void play(const char* animation);          // "exitIn" or "exitOut", once
    bool onNo(engine::Point world) const;      // the point, converted into "bg", is on "no"
    bool onYes(engine::Point world) const;     // ... on "yes"
    static void quit();                        // ends the engine, then the process, status 0

private:
    engine::Held<engine::KeyListener> keyListener_;
    engine::Timeline* timeline_ = nullptr;
    engine::Node* bg_ = nullptr;
    engine::Node* yes_ = nullptr;
    engine::Node* no_ = nullptr;
};
