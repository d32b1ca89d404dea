/*
 * Keeps the touch gate in the store rather than in the object, and switches scenes through the
 * engine's stage.
 */
#include "shell/animations.h"

#include "engine/engine.h"
#include "shell/keys.h"

Animations::Animations() { keys::touchState.set(true); }

Animations::~Animations() = default;

void Animations::enableSceneTouch() { keys::touchState.set(true); }

void Animations::disableSceneTouch() { keys::touchState.set(false); }

bool Animations::isSceneTouchEnable() { return keys::touchState.get(true); }

void Animations::runScene(engine::Scene* scene) {
    // A null scene leaves the running one in place.
    if (scene) engine::get().stage.replace(scene, 0.0);
}
