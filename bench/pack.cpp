/*
 * Applies the pack and size options and closes the gaps they leave in argv, so a later parser
 * doesn't meet them; choosePack has to run before surfaceSize is read, or the default size is
 * returned.
 */
#include "bench/pack.h"

#include <cstdio>
#include <cstring>

#include "engine/engine.h"

namespace bench {

namespace {
engine::Extent chosenSize{640, 960};
}

void choosePack(int& argc, char** argv) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--pack") == 0 && i + 1 < argc) {
            engine::setDefaultAssetRoots({BF_ASSET_DIR, argv[++i]});
            continue;
        }
        int width = 0, height = 0;
        if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc && std::sscanf(argv[++i], "%dx%d", &width, &height) == 2 &&
            width > 0 && height > 0) {
            chosenSize = {float(width), float(height)};
            continue;
        }
        argv[kept++] = argv[i];
    }
    argc = kept;
    // Keeps argv null-terminated at its new, possibly shorter, length.
    argv[argc] = nullptr;
}

engine::Extent surfaceSize() { return chosenSize; }

}  // namespace bench
