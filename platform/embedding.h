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

// The live game's runtime; aborts on a handle that is not the live game (a development host's
// own fault).
engine::Runtime& runtimeOf(bobbinfair_game* game);
// The same for the library's own entry points: null, with one line naming `call`, when `game` is
// not the live game.
engine::Runtime* liveRuntime(const char* call, bobbinfair_game* game);

// The engine's input in the API's terms, for hosts written against the engine's types.
bobbinfair_touch_phase apiPhase(engine::TouchPhase phase);
bobbinfair_key_code apiKey(engine::Key key);   // anything but Backspace is Back

// The frame time of the `n`th call of a host that calls at the game's own rate, one step a call
// (the runner's headless road, the benchmarks).
inline int64_t stepFrameNanos(int64_t n) { return n * 1000000000 / BOBBINFAIR_STEPS_PER_SECOND; }

// The game made and not yet destroyed, null when there is none (any thread).
bobbinfair_game* runningGame();
