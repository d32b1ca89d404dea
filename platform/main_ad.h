#pragma once
// The main menu's overlay: the privacy-policy panel (a button slides a modal panel in; its cross
// and OK buttons take it away) and the main menu's exit dialog, opened with the Back key.
//
// It closes the shared touch gate for its first 4 s and while its exit dialog is shown, so the menu
// under it (its sound button included) refuses touches too, and "isAdShowing" tells the menu while
// the panel is up. Its touches are never claimed: the menu's own handler sees each one after it.
// Nodes and the timeline belong to the scene graph; the pointers here do not own.
#include "platform/exit_dialog.h"
#include "shell/load_ad.h"

namespace engine {
class Menu;
class Node;
class Timeline;
struct Touch;
}  // namespace engine

class mainAd : public loadAd {
public:
    static mainAd* createmainAd(engine::Menu* menu, engine::Node* layer);  // null when set-up fails
    const char* className() const override { return "mainAd"; }

    void loadDefault2();                 // builds the exit dialog
    bool onTouchBegan(const engine::Touch& touch);
    void onBack();                       // the Back (or Backspace) key was released
    void cleanup() override;             // the dialog's key listener goes too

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

    engine::Menu* hostMenu_ = nullptr;   // optional
    engine::Node* hostLayer_ = nullptr;
    engine::Timeline* panelTimeline_ = nullptr;  // "mainAdPort.csb"
    engine::Node* ad_ = nullptr;
    engine::Node* adCross_ = nullptr;
    engine::Node* newImg_ = nullptr;
    engine::Node* newAppImages_ = nullptr;
    engine::Node* privacyBtn_ = nullptr;
    engine::Node* cross_ = nullptr;
    engine::Node* link_ = nullptr;
    engine::Node* btnOk_ = nullptr;
    ExitDialog dialog_;                  // "exitMenu.csb"
    bool blocked_ = false;
    bool exitShown_ = false;
    bool panelShown_ = false;
    bool panelClosedByKey_ = false;
    bool wasOnMain_ = false;
};
