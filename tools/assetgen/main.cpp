// bf-assetgen SOURCE_DIR OUT_DIR: writes the placeholder pictures and sounds of the asset pack.
#include <cstdio>

#include "tools/assetgen/assetgen.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bf-assetgen SOURCE_DIR OUT_DIR\n");
        return 2;
    }
    assetgen::Result result = assetgen::generate(argv[1], argv[2]);
    for (const auto& line : result.warnings) std::fprintf(stderr, "bf-assetgen: warning: %s\n", line.c_str());
    for (const auto& line : result.errors) std::fprintf(stderr, "bf-assetgen: error: %s\n", line.c_str());
    std::printf("bf-assetgen: %d written, %d unchanged, %d removed\n", result.written, result.unchanged, result.removed);
    return result.errors.empty() ? 0 : 1;
}
