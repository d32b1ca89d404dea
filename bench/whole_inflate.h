#pragma once
// A PNG decoder built around one whole-buffer inflate through libdeflate: the chunks are walked and
// their CRCs checked, the IDAT data gathered, inflated in one call (Adler-32 checked), and the rows
// unfiltered and expanded to RGBA. 8-bit grey, grey-alpha, RGB and RGBA, and palettes of 1 to 8
// bits, not interlaced: what the packs hold. Anything else is reported as not handled.
#include <cstdint>
#include <string>
#include <vector>

namespace bench {

enum class Inflated { Decoded, NotHandled, Failed };

// `out` must hold width * height * 4 bytes; width and height are the header's.
Inflated inflatePng(const std::vector<uint8_t>& file, uint8_t* out, std::vector<uint8_t>& scratch, std::string& why);

}  // namespace bench
