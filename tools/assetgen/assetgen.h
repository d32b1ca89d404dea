#pragma once
// The asset generator: a drawn picture for every picture the pack names and a made sound (a voice,
// an effect, the music; `sound.h`) for every sound, written into the generated asset folder. Same
// input, same bytes.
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

// The two looks of the pack: the placeholder one, a few flat colours with outlines (small palette
// files that load fast), and the full-colour one, soft gradients and grain that compress like
// painted art, for measuring the game with pictures as heavy as real ones.
enum class Art { Placeholder, Full };

uint32_t nameHash(const std::string& name);     // FNV-1a, stable across runs and machines
// The picture a name stands for ("scene3/iron.png" is an iron), drawn at that size.
Image drawPicture(const std::string& name, int width, int height, Art art);
Image softDot(int size);
bool hasPainter(const std::string& name);       // whether a painter knows what the name shows

// A PNG of the pixels: with a palette when they hold at most 256 colours and `palette` allows it,
// else 8-bit RGBA.
std::vector<uint8_t> encodePng(const Image& image, bool palette = true);
// A PNG file's pixels as RGBA; false with `why` set when it cannot be read.
bool decodePng(const std::string& path, Image& out, std::string& why);

struct Result {
    int written = 0, unchanged = 0, removed = 0;
    uint64_t pictureBytes = 0, picturePixels = 0;         // over every picture made, for bytes per pixel
    std::vector<std::string> warnings;                    // problems in the inputs, one line each
    std::vector<std::string> errors;                      // files that could not be written
};

// Writes every job's file into `outDir`, leaving identical files untouched, and removes files a
// previous run wrote that no input names any more.
Result generate(const std::string& sourceDir, const std::string& outDir, Art art = Art::Placeholder);

// The contact sheet: every picture under `packDir` in a grid, each with its name, as one PNG.
// Returns how many pictures it shows; problems go to `errors`.
int writeContactSheet(const std::string& packDir, const std::string& sheetFile, std::vector<std::string>& errors);

}  // namespace assetgen
