#pragma once
// PNG files decoded straight into RGBA pixels (one whole-buffer inflate through libdeflate where
// the format allows, png_inflate.h, else libpng): no zero-filled surface first and no second copy.
// Every chunk's CRC is checked. On the libpng path the Adler-32 over the inflated pixels is skipped
// (the CRCs already guard every compressed byte and zlib's checksum cost as much as inflating);
// libdeflate's costs little and is checked.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/textures/image.h"

namespace engine {
class AssetFile;
}

namespace engine::png {

// Large pictures have memory of their own from the system, given back whole when freed: from the
// heap, a screen's freed pictures stay resident and the next screen's land beside them.
struct FreePixels {
    size_t mapped = 0;   // bytes of the picture's own mapping; 0 for memory from malloc
    void operator()(uint8_t* p) const;
};

struct Pixels {
    int width = 0, height = 0;
    std::unique_ptr<uint8_t[], FreePixels> rgba;   // rows of width * 4 bytes, the top row first

    bool allocate(int w, int h);   // uninitialised; false (and empty) when there is no memory
    ImageView view() const { return {rgba.get(), width, height, size_t(width) * 4}; }
};

// Bytes a row's pixels are allocated beyond width * 4 (in total, RowSlack * height after the
// rows): room for the filter byte of each row, so RGBA rows inflate into the pixels themselves.
constexpr size_t RowSlack = 1;

// The most pixels one picture may have (4096 x 4096, 64 MB decoded): far above any real picture
// of the game, far below what a few bytes of a hostile header can claim.
constexpr uint64_t MaxPixels = uint64_t(4096) * 4096;

enum class Outcome { Decoded, NotPng, Failed };

// What the walk over a file's chunks learnt, for the decode that follows.
struct Layout {
    int depth = 0, colour = -1;     // of the picture header
    bool whole = false;             // our whole-buffer inflate decodes it; else libpng does
    std::vector<uint8_t> palette;   // 256 RGBA entries for a palette picture
};

// A file read and checked and its pixels allocated (the size comes from its header), ready to be
// decoded.
struct Source {
    std::vector<uint8_t> file;      // emptied by decode() once inflated
    Pixels pixels;
    Layout layout;
};

// Reads the file and checks its structure: the signature, the picture header and the budget from
// its first bytes, then the rest and every chunk's CRC (everything short of inflating). Decoded means a PNG within the budget, ready for
// decode(); NotPng (any other format: pictures are PNG only) and Failed set `why`. Meant for the
// thread that owns the pictures, so their memory is reused from one screen to the next.
Outcome open(AssetFile& file, Source& source, std::string& why);
// Fills the pixels of a source that opened and frees its file bytes; false with `why` set (a
// picture whose CRCs hold can still fail to inflate). Safe on any thread, several at once.
bool decode(Source& source, std::string& why);
// The structure check of open() alone, for bytes already in `source.file` with its pixels allocated.
Outcome check(Source& source, std::string& why);

}  // namespace engine::png
