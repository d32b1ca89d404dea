// The development programs (tests, benchmarks, the kill test's writer) play the source tree's
// packs: the checked-in one, then the generated pictures and sounds. Linked into each of them, so
// a context made without asset roots finds these; the shipped library knows no folder of its own.
#include "engine/engine.h"

namespace {
const bool sourceTreePacks = (engine::setDefaultAssetRoots({BF_ASSET_DIR, BF_GENERATED_ASSET_DIR}), true);
}  // namespace
