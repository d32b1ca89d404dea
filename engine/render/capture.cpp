// Screen capture: the running scene drawn at the window's pixel size and written as a PNG.
#include "engine/render/capture.h"

#include "engine/actions/action.h"
#include "engine/files/files.h"
#include "engine/nodes/scene.h"
#include "engine/render/renderer.h"
#include "engine/stage/stage.h"
#include "engine/textures/png_writer.h"
#include "engine/trace/trace.h"

namespace engine {

void capture(Stage& stage, Files& files, Trace& trace, Renderer& renderer, const std::string& fileName,
             CaptureDone done) {
    std::string path = files.writableDir() + fileName;
    bool ok = false;
    if (files.writableDir().empty()) {
        trace.error("capture: no writable folder for \"" + fileName + "\"");
    } else if (ImageView frame = renderer.drawPhoto(stage.running())) {
        // Written whole or not at all: a full disk keeps the last photo and fails this one.
        std::string why;
        ok = png::writeFile(path, frame, why);
        if (!ok) trace.error("capture: cannot write \"" + path + "\": " + why);
    } else {
        trace.error("capture: cannot draw the frame for \"" + path + "\"");
    }
    trace.report("capture", {Field::boolean("ok", ok), Field::str("file", path)});
    if (!done) return;
    // The completion runs on the next frame, as part of the running scene: leaving the scene
    // before then cancels it with the scene's other pending steps.
    if (Node* scene = stage.running()) {
        scene->run(call([done, ok, path] { done(ok, path); }));
    } else {
        done(ok, path);
    }
}

}  // namespace engine
