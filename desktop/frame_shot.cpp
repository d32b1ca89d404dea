#include "desktop/frame_shot.h"

#include "desktop/output_file.h"
#include "engine/engine.h"
#include "engine/nodes/scene.h"
#include "engine/render/renderer.h"
#include "engine/textures/png_writer.h"

namespace desktop {

bool writeShot(engine::Context& context, const std::string& path, std::string& why) {
    if (!makeParentFolders(path, why)) return false;
    engine::Extent pixels = context.view.windowPixels();
    engine::Renderer offScreen(context.view, context.trace);
    offScreen.resize(static_cast<int>(pixels.width), static_cast<int>(pixels.height));
    engine::Stage& stage = context.stage;
    offScreen.drawFrame(stage.running(), stage.leaving(), stage.fadeProgress());
    if (!offScreen.frame()) {
        why = "cannot draw the frame";
        return false;
    }
    std::string problem;
    bool ok = engine::png::writeFile(path, offScreen.frame(), problem);
    if (!ok) why = "cannot write \"" + path + "\": " + problem;
    return ok;
}

}  // namespace desktop
