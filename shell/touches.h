#pragma once
// Every screen's touch input is one swallowing one-by-one listener registered at the screen's own
// scene-graph priority (so it goes when the screen is cleaned up). A claimed touch (`began` gives
// true) goes to no listener below; the overlays never claim one, so the screen under them sees it.
#include <functional>

#include "engine/engine.h"
#include "engine/input/listeners.h"

inline engine::TouchListener* listenForTouches(engine::Node* owner,
                                               std::function<bool(const engine::Touch&)> began) {
    engine::TouchListener* touch = engine::TouchListener::make();
    touch->swallow = true;
    touch->began = std::move(began);
    engine::get().input.addTouch(touch, owner);
    return touch;
}
