// Screen capture: the running scene drawn at the window's pixel size and written as a PNG.
#include <SDL.h>

#include "engine/actions/action.h"
#include "engine/engine.h"
#include "engine/nodes/scene.h"
#include "engine/render/renderer.h"
#include "engine/textures/png_writer.h"

namespace engine {

namespace {

// Draws the running scene with the attached renderer when it has the window's size, else with a
// fresh off-screen one, and gives back the pixels (null on failure).
SDL_Surface* renderRunning(Context& context) {
    Extent pixels = context.view.windowPixels();
    int width = static_cast<int>(pixels.width), height = static_cast<int>(pixels.height);
    Node* scene = context.stage.running();
    Renderer* attached = context.renderer();
    if (attached && attached->sdl() && attached->width() == width && attached->height() == height) {
        attached->drawFrame(scene);
        return attached->readPixels();
    }
    Renderer offScreen;
    offScreen.resize(width, height);
    offScreen.drawFrame(scene);
    return offScreen.readPixels();
}


}  // namespace

void captureFrame(const std::string& fileName, std::function<void(bool ok, const std::string& path)> done) {
    Context& context = get();
    std::string path = context.files.writableDir() + fileName;
    bool ok = false;
    if (context.files.writableDir().empty()) {
        context.trace.error("capture: no writable folder for \"" + fileName + "\"");
    } else if (SDL_Surface* frame = renderRunning(context)) {
        // Written whole or not at all: a full disk keeps the last photo and fails this one.
        std::string why;
        ok = png::writeFile(path, {static_cast<uint8_t*>(frame->pixels), frame->w, frame->h, size_t(frame->pitch)}, why);
        if (!ok) context.trace.error("capture: cannot write \"" + path + "\": " + why);
        SDL_FreeSurface(frame);
    } else {
        context.trace.error("capture: cannot draw the frame for \"" + path + "\"");
    }
    context.trace.report("capture", {Field::boolean("ok", ok), Field::str("file", path)});
    if (!done) return;
    // The completion runs on the next frame, as part of the running scene: leaving the scene
    // before then cancels it with the scene's other pending steps.
    if (Node* scene = context.stage.running()) {
        scene->run(call([done, ok, path] { done(ok, path); }));
    } else {
        done(ok, path);
    }
}

}  // namespace engine
