#pragma once
// The main menu's overlay: the privacy-policy panel (a button slides a modal panel in; its cross
// and OK buttons take it away) and the main menu's exit dialog, opened with the Back key.
//
// It closes the shared touch gate for its first 4 s, so the menu under it refuses touches too, and
// "isAdShowing" tells the menu while the panel is up. Its touches are never claimed: the menu's own
// handler sees each one after it. Nodes, timelines and listeners belong to the scene graph and the
// input router; the pointers here do not own. The key listener is the exception: it has a fixed
// priority, so no node owns it, and the overlay holds it to take it out of the router when it goes.
#include "engine/core/counted.h"
#include "engine/input/listeners.h"
#include "shell/load_ad.h"

namespace engine {
class Menu;
class Node;
class Timeline;
}  // namespace engine

class mainAd : public loadAd {
public:
    static mainAd* createmainAd(engine::Menu* menu, engine::Node* layer);  // null when set-up fails
    ~mainAd() override;
    const char* className() const override { return "mainAd"; }

    void loadDefault2();                 // builds the exit dialog
    bool onTouchBegan(const engine::Touch& touch);
    void onKeyReleased(engine::Key key);
    void cleanup() override;             // the key listener has a fixed priority: drop it here

    bool blocked() const { return blocked_; }
    bool exitShown() const { return exitShown_; }
    bool panelShown() const { return panelShown_; }

protected:
    mainAd() = default;
    bool init(engine::Menu* menu, engine::Node* layer);

private:
    void openPanel();
    void closePanel();                   // shared by the cross/OK tap and the Back key
    void closeDialog(bool hideBanner);
    void afterSettle(bool clearAdShowing);  // gate (and maybe "isAdShowing") back 0.5 s later
    void enableHostMenu(bool on);
    void dropKeyListener();

    engine::Menu* hostMenu_ = nullptr;   // optional
    engine::Node* hostLayer_ = nullptr;
    engine::Node* panel_ = nullptr;      // "mainAdPort.csb"
    engine::Timeline* panelTimeline_ = nullptr;
    engine::Node* ad_ = nullptr;
    engine::Node* adCross_ = nullptr;
    engine::Node* newImg_ = nullptr;
    engine::Node* newAppImages_ = nullptr;
    engine::Node* privacyBtn_ = nullptr;
    engine::Node* cross_ = nullptr;
    engine::Node* link_ = nullptr;
    engine::Node* btnOk_ = nullptr;
    engine::Node* dialog_ = nullptr;     // "exitMenu.csb"
    engine::Timeline* dialogTimeline_ = nullptr;
    engine::Node* bg_ = nullptr;
    engine::Node* yes_ = nullptr;
    engine::Node* no_ = nullptr;
    engine::Held<engine::KeyListener> keyListener_;
    bool blocked_ = false;
    bool exitShown_ = false;
    bool panelShown_ = false;
    bool panelClosedByKey_ = false;
    bool wasOnMain_ = false;
};
