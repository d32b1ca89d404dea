// bf-assetgen [--art placeholder|full] SOURCE_DIR OUT_DIR: writes the pictures and sounds of the pack.
// bf-assetgen --sheet PACK_DIR SHEET_PNG: writes the contact sheet of a generated pack.
#include <cstdio>
#include <string>

#include "tools/assetgen/assetgen.h"

namespace {

// Command line front end that either generates the pack or draws its contact sheet, then reports
// the outcome. Bad arguments end here with exit code 2, reported errors give 1 and success gives
// 0. Messages go to stderr and the one-line summary to stdout.
int usage() {
    std::fprintf(stderr,
                 "usage: bf-assetgen [--art placeholder|full] SOURCE_DIR OUT_DIR\n"
                 "       bf-assetgen --sheet PACK_DIR SHEET_PNG\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string first = argc > 1 ? argv[1] : "";
    if (first == "--sheet") {
        if (argc != 4) return usage();
        std::vector<std::string> errors;
        int shown = assetgen::writeContactSheet(argv[2], argv[3], errors);
        for (const auto& line : errors) std::fprintf(stderr, "bf-assetgen: error: %s\n", line.c_str());
        std::printf("bf-assetgen: %d pictures on %s\n", shown, argv[3]);
        return errors.empty() ? 0 : 1;
    }
    assetgen::Art art = assetgen::Art::Placeholder;
    int at = 1;
    if (first == "--art") {
        // A bare "--art" leaves look empty, which matches neither word and so prints the usage.
        std::string look = argc > 2 ? argv[2] : "";
        if (look == "full") art = assetgen::Art::Full;
        else if (look != "placeholder") return usage();
        at = 3;
    }
    // Exactly two folders must remain: "--art full SRC OUT" has argc 5 and at 3.
    if (argc - at != 2) return usage();
    assetgen::Result result = assetgen::generate(argv[at], argv[at + 1], art);
    for (const auto& line : result.warnings) std::fprintf(stderr, "bf-assetgen: warning: %s\n", line.c_str());
    for (const auto& line : result.errors) std::fprintf(stderr, "bf-assetgen: error: %s\n", line.c_str());
    // With no pictures drawn there are no pixels to divide by. Otherwise 4096 bytes for one 128 x
    // 128 picture print as 0.250.
    double perPixel = result.picturePixels ? static_cast<double>(result.pictureBytes) / result.picturePixels : 0;
    std::printf("bf-assetgen: %d written, %d unchanged, %d removed; pictures %.3f compressed bytes a pixel\n",
                result.written, result.unchanged, result.removed, perPixel);
    return result.errors.empty() ? 0 : 1;
}
