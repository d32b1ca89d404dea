#pragma once
// The quit dialog of the game scenes: the Back key slides it in and out, "yes" quits the app, "no"
// closes it. Two persistent flags tell the host scene about it: "statusExit" (fully open) and
// "touchStateParentScene" (the host scene must ignore touches). It sends nothing to the host layer.
//
// Nodes and the timeline belong to the scene graph; the pointers here do not own. The key listener
// has a fixed priority, so no node owns it: the dialog holds it and takes it out of the router when
// it goes.
#include <functional>

#include "engine/core/counted.h"
#include "engine/input/listeners.h"
#include "shell/load_ad.h"

namespace engine {
class Menu;
class Node;
class Timeline;
}  // namespace engine

class exitMenu : public loadAd {
public:
    static exitMenu* createExitMenu(engine::Menu* menu, engine::Node* layer);  // null when set-up fails
    ~exitMenu() override;
    const char* className() const override { return "exitMenu"; }

    void loadDefault();                  // builds the dialog
    bool onTouchBegan(const engine::Touch& touch);
    void onKeyReleased(engine::Key key);
    void cleanup() override;

protected:
    exitMenu() = default;
    bool init(engine::Menu* menu, engine::Node* layer);

private:
    void afterSettle(std::function<void()> flags);  // the flags follow the animation 0.5 s later
    void dropKeyListener();

    engine::Menu* hostMenu_ = nullptr;   // optional
    engine::Node* hostLayer_ = nullptr;
    engine::Node* dialog_ = nullptr;     // "exitMenu.csb"
    engine::Timeline* timeline_ = nullptr;
    engine::Node* bg_ = nullptr;
    engine::Node* yes_ = nullptr;
    engine::Node* no_ = nullptr;
    engine::Held<engine::KeyListener> keyListener_;
    bool blocked_ = false;               // nothing sets it
};
