#pragma once
// Last link of the base chain, the base of (nearly) every screen: the interstitial request, plus
// the screen's own sound manager.
#include "shell/animations.h"
#include "toolkit/music.h"

namespace engine {
class Menu;
}

class loadAd : public Animations, public Music {
public:
    ~loadAd() override;

    void loadInterAd(engine::Node* layer, engine::Menu* menu);  // menu may be null
    void showAd();                                              // ask the host for an interstitial
    void onCloseReturn(engine::Node* node, void* data);         // registry entry only; never called

protected:
    loadAd() = default;
    engine::Node* adLayer_ = nullptr;  // not owned, never dereferenced
    engine::Menu* menu_ = nullptr;     // not owned
};
