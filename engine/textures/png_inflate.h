#pragma once
// The fast path of the PNG reader: the file's chunks walked and every CRC checked (where the file is
// opened), later the picture data inflated in one call through libdeflate (its Adler-32 checked
// too), then the rows unfiltered and expanded to RGBA. 8-bit grey, grey with alpha, RGB and RGBA, and palettes of 1 to 8 bits, not
// interlaced; anything else is left to libpng. Measured on painted full-colour art it decodes
// about 1.7 times as fast as libpng, whose zlib inflates a few kilobytes at a time.
#include <string>

#include "engine/textures/png_reader.h"

namespace engine::png {

enum class Inflated { Decoded, NotHandled, Failed };

// Walks the chunks of `source.file`, checking each CRC, and fills `source.layout`. Decoded: ready
// for inflateWhole; NotHandled: libpng's to decode; Failed sets `why`.
Inflated checkChunks(Source& source, std::string& why);
// Fills `source.pixels` (already allocated from the header, with RowSlack spare bytes) from a file
// checkChunks found Decoded, gathering the picture data in the file's own bytes; Failed sets `why`.
Inflated inflateWhole(Source& source, std::string& why);

}  // namespace engine::png
