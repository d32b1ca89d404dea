/*
 * Saves the session's current picture as a PNG by drawing it into a temporary pixel buffer and
 * passing that to the PNG writer.
 */
#include "desktop/frame_shot.h"

#include <cstdint>
#include <vector>

#include "desktop/output_file.h"
#include "desktop/session.h"
#include "engine/textures/png_writer.h"

namespace desktop {

bool writeShot(Session& session, const std::string& path, std::string& why) {
    if (!makeParentFolders(path, why)) return false;
    const engine::Extent size = session.view().windowPixels();
    const int width = static_cast<int>(size.width), height = static_cast<int>(size.height);
    // Four bytes a pixel with no padding between rows, for drawing and writing alike: 480 x 720
    // gives 1920 bytes a row.
    const size_t stride = size_t(width) * 4;
    std::vector<uint8_t> pixels(stride * size_t(height));
    session.draw(pixels.data(), stride);
    std::string problem;
    bool ok = engine::png::writeFile(path, engine::ImageView{pixels.data(), width, height, stride}, problem);
    if (!ok) why = "cannot write \"" + path + "\": " + problem;
    return ok;
}

}  // namespace desktop
