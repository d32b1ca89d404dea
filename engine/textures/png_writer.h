#pragma once
// Writing RGBA pixels as a PNG file, deflated with libdeflate. The file is written whole or not at
// all: the bytes go to a file beside it, every write, the flush to disk and the close are checked,
// and only then is it moved over the old one, so a full disk leaves the previous file as it was.
// A name that is there and not a regular file (a device, a pipe, a folder, a link) is refused, and
// the file beside it is always made new, never opened through a link.
#include <string>

#include "engine/textures/image.h"
#include "engine/textures/png_reader.h"

namespace engine::png {

// False with `why` set (the old file, if any, untouched and nothing left beside it).
bool writeFile(const std::string& path, const ImageView& pixels, std::string& why);
// The same with no second frame-sized buffer: the rows are filtered and deflated where they lie
// (pixels as Pixels::allocate makes them, with their RowSlack), so they change while it runs and
// are as they were, byte for byte, when it returns. The file is the one writeFile would write.
bool writeFileInPlace(const std::string& path, Pixels& pixels, std::string& why);

}  // namespace engine::png
