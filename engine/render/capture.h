#pragma once
// Screen capture: the running scene drawn at the window's pixel size and written as a PNG into the
// writable folder, with a "capture" event. The game asks for it through engine::captureFrame.
#include <functional>
#include <string>

namespace engine {

class Files;
class Renderer;
class Stage;
class Trace;

using CaptureDone = std::function<void(bool ok, const std::string& path)>;

// Draws with `renderer` into its capture buffer and writes `fileName` into the writable folder.
// `done(ok, fullPath)` runs on the next frame as an action of the running scene (leaving the scene
// first cancels it); with no scene running it runs at once.
void capture(Stage& stage, Files& files, Trace& trace, Renderer& renderer, const std::string& fileName,
             CaptureDone done);

}  // namespace engine
