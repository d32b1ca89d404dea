#pragma once
// The title screen: animated title and tailor girl, the play button that starts the story, the
// privacy-policy button, the menu music and the sound button. It lays the overlay `mainAd` (privacy
// panel and exit dialog) over itself on every entry; entering it is what allows banners from then on.
//
// Every node, timeline and the overlay belong to the scene graph; the pointers here do not own,
// except the three made at set-up and only added on entry, which the menu holds until then (and
// beyond, harmlessly) so the frame's release pool cannot take them in between.
#include "engine/core/counted.h"
#include "shell/load_ad.h"

namespace engine {
class Emitter;
class Node;
class Scene;
class Timeline;
struct Touch;
}  // namespace engine

class mainAd;

class MainMenu : public loadAd {
public:
    static engine::Scene* createScene();
    static MainMenu* create();          // null when the set-up fails
    ~MainMenu() override;
    const char* className() const override { return "MainMenu"; }

    void enter() override;              // music, layout, overlay
    void entered() override;            // idle loops and the welcome that arms the play button

    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
    void onTouchCancelled(const engine::Touch& touch);

    bool playArmed() const { return playArmed_; }
    mainAd* overlay() const { return overlay_; }

protected:
    MainMenu() = default;
    bool init();

private:
    void startPlay();

    engine::Held<engine::Node> root_;           // "mainPage.csb"
    engine::Held<engine::Timeline> mainTimeline_;  // its "ani0" intro and "ani1" idle loop
    engine::Node* title_ = nullptr;
    engine::Timeline* titleTimeline_ = nullptr;
    engine::Node* playBtn_ = nullptr;
    engine::Timeline* playTimeline_ = nullptr;
    engine::Node* privacy_ = nullptr;
    engine::Timeline* privacyTimeline_ = nullptr;
    engine::Node* tailorGirl_ = nullptr;
    engine::Timeline* girlTimeline_ = nullptr;
    mainAd* overlay_ = nullptr;
    engine::Held<engine::Emitter> click_;
    engine::Emitter* move_ = nullptr;
    engine::Emitter* itemExplosion_ = nullptr;
    bool playArmed_ = false;
    bool panelUp_ = false;                      // "isAdShowing" as read by the last touch
};
