// Screen capture: the running scene drawn at the window's pixel size and written as a PNG.

#include "engine/actions/action.h"
#include "engine/engine.h"
#include "engine/nodes/scene.h"
#include "engine/render/renderer.h"
#include "engine/textures/png_writer.h"

namespace engine {

namespace {

// Draws the running scene with the attached renderer when it has the window's size, else with
// `offScreen`, and gives back the pixels (empty on failure).
ImageView renderRunning(Context& context, Renderer& offScreen) {
    Extent pixels = context.view.windowPixels();
    int width = static_cast<int>(pixels.width), height = static_cast<int>(pixels.height);
    Node* scene = context.stage.running();
    Renderer* attached = context.renderer();
    Renderer& renderer = attached && attached->width() == width && attached->height() == height ? *attached : offScreen;
    renderer.resize(width, height);
    renderer.drawFrame(scene);
    return renderer.frame();
}


}  // namespace

void captureFrame(const std::string& fileName, std::function<void(bool ok, const std::string& path)> done) {
    Context& context = get();
    std::string path = context.files.writableDir() + fileName;
    bool ok = false;
    if (context.files.writableDir().empty()) {
        context.trace.error("capture: no writable folder for \"" + fileName + "\"");
    } else if (Renderer offScreen; ImageView frame = renderRunning(context, offScreen)) {
        // Written whole or not at all: a full disk keeps the last photo and fails this one.
        std::string why;
        ok = png::writeFile(path, frame, why);
        if (!ok) context.trace.error("capture: cannot write \"" + path + "\": " + why);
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
