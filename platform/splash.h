#pragma once
// The splash screen: shows "splashLayer.csb" (its first frame), empties the stored promotion data,
// and opens the main menu after a pause during which touches are closed.
#include "shell/load_ad.h"

namespace engine {
class Scene;
class Timeline;
}  // namespace engine

class Splash : public loadAd {
public:
    static engine::Scene* createScene();
    static Splash* create();   // null when the set-up fails
    const char* className() const override { return "Splash"; }
    void entered() override;

private:
    Splash() = default;
    bool init();
    engine::Node* layout_ = nullptr;        // not owned: a child of this layer
    engine::Timeline* timeline_ = nullptr;  // not owned: held by the layout node
};
