#pragma once
// The quit dialog of the game scenes: the Back key slides it in and out, "yes" quits the app, "no"
// closes it. Two persistent flags tell the host scene about it: "statusExit" (fully open) and
// "touchStateParentScene" (the host scene must ignore touches). It sends nothing to the host layer.
#include <functional>

#include "platform/exit_dialog.h"
#include "shell/load_ad.h"

namespace engine {
class Menu;
class Node;
struct Touch;
}  // namespace engine

class exitMenu : public loadAd {
public:
    static exitMenu* createExitMenu(engine::Menu* menu, engine::Node* layer);  // null when set-up fails
    const char* className() const override { return "exitMenu"; }

    void loadDefault();                  // builds the dialog
    bool onTouchBegan(const engine::Touch& touch);
    void onBack();                       // the Back (or Backspace) key was released
    void cleanup() override;             // the dialog's key listener goes too

protected:
    exitMenu() = default;
    bool init(engine::Menu* menu, engine::Node* layer);

private:
    void afterSettle(std::function<void()> flags);  // the flags follow the animation 0.5 s later

    engine::Menu* hostMenu_ = nullptr;   // optional, not owned
    engine::Node* hostLayer_ = nullptr;  // not owned
    ExitDialog dialog_;                  // "exitMenu.csb"
    bool blocked_ = false;               // nothing sets it
};
