#pragma once
// The first scene of every launch. It shows nothing: it puts the switches of the ad and sound code
// back to their start values, then hands over to the splash screen.
#include "shell/load_ad.h"

namespace engine {
class Scene;
}

class Policy : public loadAd {
public:
    static engine::Scene* createScene();
    static Policy* create();   // null when the set-up fails
    const char* className() const override { return "Policy"; }
    void entered() override;

private:
    Policy() = default;
    bool init();
};
