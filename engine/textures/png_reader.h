#pragma once
// PNG files decoded with libpng straight into RGBA pixels: no zero-filled surface first and no
// second copy. The Adler-32 over the inflated pixels is skipped: the chunk CRCs, still checked,
// already guard every compressed byte, and the checksum cost as much as inflating. Safe to call
// from several threads at once; it touches no SDL state.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace engine::png {

struct FreePixels {
    void operator()(uint8_t* p) const { std::free(p); }
};

struct Pixels {
    int width = 0, height = 0;
    std::unique_ptr<uint8_t[], FreePixels> rgba;   // rows of width * 4 bytes, the top row first
};

enum class Outcome { Decoded, NotPng, Failed };

// NotPng leaves the file to another decoder; Failed sets `why`.
Outcome decodeFile(const std::string& path, Pixels& out, std::string& why);

}  // namespace engine::png
