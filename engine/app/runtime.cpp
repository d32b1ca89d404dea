#include "engine/app/runtime.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <new>

#include "engine/nodes/scene.h"
#include "engine/render/letterbox.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

Options contextOptions(const RuntimeSettings& settings) {
    Options options;
    options.assetRoots = settings.assetRoots;
    options.assetSource = settings.assetSource;
    options.writableDir = settings.writableDir;
    options.windowPixels = settings.surfacePixels;
    options.silentErrors = settings.silentErrors;
    return options;
}

constexpr size_t BytesPerPixel = 4;
// A new screen's first frame waits this many frame calls at most (a tenth of a second at 60 Hz)
// for its pictures to decode, the last screen's frame left up meanwhile; each of those calls
// decodes those of them it can finish within this long (a small part of a 60 Hz frame).
constexpr int HoldFrames = 6;
constexpr double HeldDecodeSeconds = 0.003;

}  // namespace

Runtime::Runtime(const RuntimeSettings& settings, std::unique_ptr<Application> application)
    : context_(contextOptions(settings)), application_(std::move(application)), renderer_(std::make_unique<Renderer>(context_.view, context_.trace)) {
    context_.audio.setFormat(settings.audio);
    renderer_->holdNewScreens(HoldFrames, HeldDecodeSeconds);
    context_.setRenderer(renderer_.get());
    context_.view.setFit(settings.fit, settings.insets);
}

// The members are destroyed in reverse order, renderer_ before context_, so the context has to
// drop its plain pointer first or it would outlive what it points to.
Runtime::~Runtime() { context_.setRenderer(nullptr); }

void Runtime::start() {
    if (started_) return;
    // Set before the application runs, so a start() made from inside launched() returns at once.
    started_ = true;
    context_.view.attributes = application_->surfaceAttributes();
    application_->launched();
}

void Runtime::surfaceChanged(Extent pixels) {
    if (!usableSurface(pixels)) {
        // Said in whole pixels as wide as the host's int sides, which an int cannot always hold
        // once they have been floats (2147483647 becomes 2147483648).
        context_.trace.error("surface: " + std::to_string(int64_t(pixels.width)) + " x " +
                             std::to_string(int64_t(pixels.height)) + " pixels is no surface (1 to " +
                             std::to_string(MaxSurfaceSide) + " a side); keeping the last size");
        return;
    }
    context_.view.setWindowPixels(pixels);
    redraw_ = true;
}

void Runtime::safeAreaChanged(Fit fit, Insets insets) {
    context_.view.setFit(fit, insets);
    redraw_ = true;
}

FrameReport Runtime::frame(int64_t nanos, uint8_t* pixels, size_t stride) {
    FrameReport report;
    if (ended()) {
        report.goesOn = false;
        return report;
    }
    report.steps = clock_.stepsAt(nanos);
    if (clock_.wentBack())
        context_.trace.error("frame: the frame time went back " + std::to_string(nanos) +
                             " ns; the clock counts from it anew");
    // While paused the application has stopped the stage's loop, so the steps advance nothing.
    for (int i = 0; i < report.steps && !ended(); ++i) context_.stage.frame();
    if (pixels && (report.steps > 0 || redraw_)) report.drawn = drawChanges(pixels, stride);
    report.goesOn = !ended();
    return report;
}

bool Runtime::draw(uint8_t* pixels, size_t stride) {
    redraw_ = true;
    return drawChanges(pixels, stride);
}

bool Runtime::drawChanges(uint8_t* pixels, size_t stride) {
    // Drawn straight into the host's pixels: no frame of our own, no copy.
    Extent size = context_.view.windowPixels();
    ImageView target{pixels, static_cast<int>(size.width), static_cast<int>(size.height), stride};
    if (target.height > 0 && stride > SIZE_MAX / static_cast<size_t>(target.height)) {
        context_.trace.error("frame: a stride of " + std::to_string(stride) + " bytes for " +
                             std::to_string(target.height) + " rows passes the end of memory; nothing drawn");
        return false;
    }
    if (stride < static_cast<size_t>(target.width) * BytesPerPixel) {
        context_.trace.error("frame: a stride of " + std::to_string(stride) + " bytes is less than a row of " +
                             std::to_string(target.width) + " pixels; nothing drawn");
        return false;
    }
    if (redraw_) renderer_->redrawNext();
    redraw_ = false;
    // Only the runtime's own buffer surely still holds the last frame: a host's may be another
    // buffer of a swap chain, or one it wrote over.
    const bool kept = pixels == own_.data();
    const Box viewport = context_.view.viewport();
    const bool drawn = renderer_->drawChanges(subView(target, viewport), kept, context_.stage) != Renderer::Drawn::Unchanged;
    if (drawn) letterbox_.fillBands(target, viewport, kept);
    return drawn;
}

uint8_t* Runtime::ownPixels(size_t* stride) {
    Extent size = context_.view.windowPixels();
    *stride = static_cast<size_t>(size.width) * BytesPerPixel;
    try {
        own_.resize(*stride * static_cast<size_t>(size.height));
    } catch (const std::bad_alloc&) {
        context_.trace.error("pixels: no memory for " + std::to_string(int(size.width)) + " x " +
                             std::to_string(int(size.height)) + " pixels; none given");
        own_ = {};
        *stride = 0;
        return nullptr;
    }
    return own_.data();
}

bool Runtime::usableSurface(Extent pixels) {
    return pixels.width >= 1 && pixels.height >= 1 && pixels.width <= MaxSurfaceSide && pixels.height <= MaxSurfaceSide;
}

void Runtime::touch(TouchPhase phase, int id, Point pixel) { context_.input.touch(phase, id, pixel); }

void Runtime::key(Key key) { context_.input.keyReleased(key); }

bool Runtime::flush(double seconds) {
    const bool saved = context_.store.waitUntilSaved(std::max(0.0, seconds));
    context_.trace.report("flush", {Field::boolean("saved", saved)});
    return saved;
}

void Runtime::trimMemory(int level) {
    const size_t pictures = context_.textures.trim();
    context_.audio.dropReadSounds();
    renderer_->trim();
#ifdef __GLIBC__
    ::malloc_trim(0);   // what was freed goes back to the system, not to the heap's free lists
#endif
    context_.trace.report("trim", {Field::integ("level", level), Field::integ("pictures", static_cast<long long>(pictures))});
}

void Runtime::pause() {
    if (paused_) return;
    paused_ = true;
    context_.audio.setPaused(true);
    application_->background();
}

void Runtime::resume() {
    if (!paused_) return;
    paused_ = false;
    clock_.restart();   // the time in the background is not played
    redraw_ = true;
    context_.audio.setPaused(false);
    application_->foreground();
}

}  // namespace engine
