#pragma once
// The screens' factories, written once: a screen object just made and its set-up's result go in; a
// screen whose set-up worked goes to the frame's release pool (its first owner), one whose set-up
// failed is cleaned up (its listeners go) and dropped, and the factory gives null.
#include "engine/nodes/scene.h"

template <class Screen>
Screen* keptIfSetUp(Screen* screen, bool setUp) {
    if (!setUp) {
        screen->cleanup();
        screen->release();
        return nullptr;
    }
    screen->releaseLater();
    return screen;
}

// A plain scene holding the layer as its only child (an empty scene when there is none).
inline engine::Scene* sceneWith(engine::Layer* layer) {
    engine::Scene* scene = engine::Scene::make();
    if (layer) scene->add(layer);
    return scene;
}
