#pragma once
// Which generated pack a benchmark program plays and at what size: `--pack DIR` on its command line
// names the folder of generated pictures and sounds (the full-colour pack, say) searched after the
// source tree's layouts, in place of the build's own placeholder pack; `--size WxH` the surface's
// pixels (640x960 unless given).
#include "engine/core/geometry.h"

namespace bench {

// Takes `--pack DIR` and `--size WxH` out of the arguments, before the benchmark library sees them.
void choosePack(int& argc, char** argv);
engine::Extent surfaceSize();

}  // namespace bench
