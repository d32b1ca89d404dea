#include "desktop/frame_shot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "desktop/output_file.h"
#include "engine/engine.h"
#include "engine/nodes/scene.h"
#include "engine/render/renderer.h"

namespace desktop {

bool writeShot(engine::Context& context, const std::string& path, std::string& why) {
    if (!makeParentFolders(path, why)) return false;
    engine::Extent pixels = context.view.windowPixels();
    engine::Renderer offScreen;
    offScreen.resize(static_cast<int>(pixels.width), static_cast<int>(pixels.height));
    engine::Stage& stage = context.stage;
    offScreen.drawFrame(stage.running(), stage.leaving(), stage.fadeProgress());
    SDL_Surface* frame = offScreen.readPixels();
    if (!frame) {
        why = std::string("cannot draw the frame: ") + SDL_GetError();
        return false;
    }
    bool ok = IMG_SavePNG(frame, path.c_str()) == 0;
    if (!ok) why = "cannot write \"" + path + "\": " + SDL_GetError();
    SDL_FreeSurface(frame);
    return ok;
}

}  // namespace desktop
