#pragma once
// The placeholder asset generator: a labelled picture for every picture the pack names and a short
// tone for every sound, written into the generated asset folder. Same input, same bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct PictureJob {
    std::string name;   // asset file name ("scene3/cloth.png")
    int width = 128, height = 128;
};

struct Jobs {
    std::vector<PictureJob> pictures;     // sorted by name, one per name
    std::vector<std::string> sounds;      // sorted, unique
};

// Reads every manifest (manifest/*.txt), layout (*.csb) and particle file (*.plist) under
// `sourceDir`. Problems in the inputs are written to `warnings`, one line each.
Jobs collectJobs(const std::string& sourceDir, std::vector<std::string>& warnings);

// RGBA pixels, rows from the top.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
    void set(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
};

uint32_t nameHash(const std::string& name);     // FNV-1a, stable across runs and machines
Image labelledPicture(const std::string& name, int width, int height);
Image softDot(int size);
// The built-in 5x7 font: draws `text` with its top-left corner at (x, y), each dot `scale` pixels.
void drawText(Image& image, const std::string& text, int x, int y, int scale, uint8_t r, uint8_t g, uint8_t b);
constexpr int GlyphWidth = 5, GlyphHeight = 7, GlyphAdvance = 6;

std::vector<uint8_t> encodePng(const Image& image);
std::vector<uint8_t> toneWav(const std::string& name);   // 0.15 s, pitch from the name

struct Result {
    int written = 0, unchanged = 0, removed = 0;
    std::vector<std::string> warnings;                    // problems in the inputs, one line each
    std::vector<std::string> errors;                      // files that could not be written
};

// Writes every job's file into `outDir`, leaving identical files untouched, and removes files a
// previous run wrote that no input names any more.
Result generate(const std::string& sourceDir, const std::string& outDir);

}  // namespace assetgen
