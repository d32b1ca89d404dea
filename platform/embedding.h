#pragma once
// The game behind a bobbinfair_game handle, for the library's own JNI natives and for the
// development hosts that also watch what the game does (the runner's trace, its node targets).
// A host that only plays needs nothing but bobbinfair.h.
#include <string>

#include "engine/app/runtime.h"
#include "platform/bobbinfair.h"

namespace engine {
class Node;
}

engine::Runtime& runtimeOf(bobbinfair_game* game);

// The engine's input in the API's terms, for hosts written against the engine's types.
bobbinfair_touch_phase apiPhase(engine::TouchPhase phase);
bobbinfair_key_code apiKey(engine::Key key);   // anything but Backspace is Back

// The class of `scene`'s first layer child ("MainMenu"), "" when it has none.
std::string screenOf(engine::Node* scene);

// The game made and not yet destroyed, null when there is none (any thread).
bobbinfair_game* runningGame();
