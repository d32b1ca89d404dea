#pragma once
// The engine context: one object owns every service. The services take their siblings when they
// are made, and the nodes, actions and timelines the game makes keep the context's NodeContext
// from their making on, so nothing in the engine looks the context up; the game reaches it through
// `engine::get()`. A test makes a fresh Context per case, so nothing leaks from one case into the
// next.
//
// Threads: `get()` and `hasContext()` are for the engine thread, the one that makes the context
// and runs its frames. A host thread may use them only while it delivers a message and holds the
// game alive, so the context cannot go under it; everywhere else the context is handed on.
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/files/files.h"
#include "engine/host/host_calls.h"
#include "engine/input/router.h"
#include "engine/render/capture.h"
#include "engine/nodes/node_context.h"
#include "engine/stage/stage.h"
#include "engine/stage/view.h"
#include "engine/store/store.h"
#include "engine/textures/textures.h"
#include "engine/trace/trace.h"

namespace engine {

class Renderer;

struct Options {
    std::vector<std::string> assetRoots;  // default: defaultAssetRoots()
    std::shared_ptr<AssetSource> assetSource;   // a host's own, in place of the roots
    std::string writableDir;              // default: a fresh temporary folder
    Extent windowPixels{640, 960};
    bool silentErrors = false;
};

class Context {
public:
    explicit Context(const Options& options = {});   // becomes the current context
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    Trace trace;
    Files files;
    Store store;
    Textures textures;
    Audio audio;
    View view;
    InputRouter input;
    Stage stage;
    HostCalls host;
    Random random;                       // every chance the game takes; a host may seed it
    Captures captures{stage, files, trace, textures};   // photos being written
    NodeContext nodes{trace, files, textures, view, input, stage, random};   // what its nodes keep

    // View: the application installs one at launch; a driver may install it first.
    bool hasView() const { return viewInstalled_; }
    void installView(const std::string& windowName);

    // Open-URL service and program exit: observable, the driver decides what really happens.
    void openUrl(const std::string& url);
    std::function<void(const std::string&)> onOpenUrl;
    void exitProgram(int status);        // ends the stage; reports "exit"
    std::function<void(int)> onExit;

    // Drawing and capture (null until a renderer is attached; capture then renders off screen).
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* renderer() const { return renderer_; }

private:
    bool viewInstalled_ = false;
    Renderer* renderer_ = nullptr;
    std::string ownedDir_;          // the temporary writable folder made for this context
};

// The current context: the last one made of those still alive. Stops the program, saying why,
// when there is none.
Context& get();
bool hasContext();

// Screen capture of the current context (render/capture.h): the running scene at the window's
// pixel size, written as a PNG under `fileName` in the writable folder, with the attached
// renderer (or one of its own when none is attached), written in the background. `done(ok,
// fullPath)` runs CaptureReportSeconds later, when the photo is also the texture of its path.
void captureFrame(const std::string& fileName, std::function<void(bool ok, const std::string& path)> done);

// The asset roots of a context made without any. None unless a program sets them: a host always
// names its folders, and only the development tools (tests, benchmarks) know where a source tree
// keeps its packs.
void setDefaultAssetRoots(std::vector<std::string> roots);
const std::vector<std::string>& defaultAssetRoots();

}  // namespace engine
