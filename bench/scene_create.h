#pragma once
// scene_create and scene_pictures: making a screen and entering it from a cold texture cache, and
// the time until its pictures are all decoded.
#include <benchmark/benchmark.h>

#include "bench/screens.h"

namespace bench {

void sceneCreate(benchmark::State& state, const Screen& screen);

}  // namespace bench
