#include "engine/engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/core/file_size_signal.h"
#include "engine/render/capture.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {
Context* current = nullptr;
std::vector<Context*> alive;   // in the order they were made; the last one is current

std::vector<std::string>& assetRootsByDefault() {
    static std::vector<std::string> roots;
    return roots;
}

// "" when there is no usable temporary folder (an unset or missing TMPDIR is not worth a crash).
std::string makeTempFolder() {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) return "";
    std::string pattern = (base / "bobbinfair-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return "";
    return pattern;
}
}  // namespace

// Every service is built first; only then does the context become current and wire them up,
// so no service sees a half-made context.
Context::Context(const Options& options)
    : store(trace), textures(files, trace), audio(trace, files), view(trace, "", options.windowPixels),
      input(view, stage, trace), stage(trace) {
    alive.push_back(this);
    current = this;
    ignoreFileSizeSignalWhereDefault();
    trace.setSilent(options.silentErrors);
    trace.setClock([this] { return stage.time(); });
    stage.setServiceWork([this] {
        textures.poll();
        audio.advance(stage.time());
        captures.poll();
    });
    files.onProblem = [this](const std::string& problem) { trace.error("files: " + problem); };

    if (options.assetSource)
        files.setSource(options.assetSource);
    else
        files.setRoots(options.assetRoots.empty() ? defaultAssetRoots() : options.assetRoots);
    std::string writable = options.writableDir;
    if (writable.empty()) {
        writable = makeTempFolder();
        ownedDir_ = writable;
        if (writable.empty()) trace.error("cannot make a temporary writable folder; settings are kept in memory for this run");
    }
    if (!writable.empty()) {
        files.setWritableDir(writable);
        store.open(files.writableDir() + "store.sqlite");
    }
}

Context::~Context() {
    // A photo being written finishes before anything it may touch goes (the writable folder),
    // then scenes go, while every service their nodes keep is still here.
    captures.finishWrites();
    stage.shutdown();
    input.removeAll();
    store.close();
    if (!ownedDir_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(ownedDir_, ignored);
    }
    alive.erase(std::find(alive.begin(), alive.end(), this));
    current = alive.empty() ? nullptr : alive.back();
}

void Context::installView(const std::string& windowName) {
    View installed(trace, windowName, view.windowPixels());
    installed.setDesign(view.design());
    installed.attributes = view.attributes;
    installed.setFit(view.fit(), view.insets());
    view = installed;
    viewInstalled_ = true;
}

void Context::openUrl(const std::string& url) {
    trace.report("url", {Field::str("url", url)});
    if (onOpenUrl) onOpenUrl(url);
}

void Context::exitProgram(int status) {
    trace.report("exit", {Field::integ("status", status)});
    stage.end(status);
    if (onExit) onExit(status);
}

namespace {
[[noreturn]] void noContext() {
    std::cerr << "engine: no context; make an engine::Context first" << std::endl;
    std::abort();
}
}  // namespace

Context& get() {
    if (!current) noContext();
    return *current;
}

NodeContext* currentNodeContext() { return current ? &current->nodes : nullptr; }

NodeContext& nodeContext() {
    if (!current) noContext();
    return current->nodes;
}

bool hasContext() { return current != nullptr; }

void setDefaultAssetRoots(std::vector<std::string> roots) { assetRootsByDefault() = std::move(roots); }
const std::vector<std::string>& defaultAssetRoots() { return assetRootsByDefault(); }

void captureFrame(const std::string& fileName, std::function<void(bool ok, const std::string& path)> done) {
    Context& context = get();
    if (Renderer* attached = context.renderer()) {
        context.captures.take(*attached, fileName, std::move(done));
        return;
    }
    Renderer offScreen(context.view, context.trace);
    context.captures.take(offScreen, fileName, std::move(done));
}

}  // namespace engine
