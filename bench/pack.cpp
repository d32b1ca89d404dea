/*
 * Takes the pack option out of the command line and closes the gap it leaves.
 */
#include "bench/pack.h"

#include <cstring>

#include "engine/engine.h"

namespace bench {

void choosePack(int& argc, char** argv) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--pack") == 0 && i + 1 < argc) {
            engine::setDefaultAssetRoots({BF_ASSET_DIR, argv[++i]});
            continue;
        }
        argv[kept++] = argv[i];
    }
    argc = kept;
    // Keeps the shortened list null-terminated, as argv must be.
    argv[argc] = nullptr;
}

}  // namespace bench
