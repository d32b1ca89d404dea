#pragma once
// Second link of the base chain: the process-wide touch gate and scene switching.
//
// The gate is the persistent key "touchState", not a per-screen flag: closing it in one screen
// closes it everywhere until something opens it again. Making any screen object opens it.
#include "shell/load_banner.h"

namespace engine {
class Scene;
}

class Animations : public loadBanner {
public:
    ~Animations() override;

    void enableSceneTouch();
    void disableSceneTouch();
    bool isSceneTouchEnable();
    void runScene(engine::Scene* scene);  // replaces the running scene (fade of 0 s)

protected:
    Animations();
};
