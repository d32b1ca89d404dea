#pragma once
// The engine as a host runs it: one context, the game's application, and the calls a host makes
// on its own thread (the frame clock, the surface, touches, keys, going away and coming back).
// The host owns the loop: each frame() says when the host's frame is, advances the clock by the
// whole steps that time calls for and draws into RGBA pixels the host hands over (or into the
// runtime's own buffer).
//
// Pixels are 8-bit R, G, B, A in that byte order, rows top to bottom `stride` bytes apart, the
// surface's size. Touch points are surface pixels, origin top left.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/frame_clock.h"
#include "engine/render/letterbox.h"
#include "engine/engine.h"

namespace engine {

class Renderer;

// What one frame() did.
struct FrameReport {
    bool goesOn = true;   // false once the game has ended
    int steps = 0;        // the fixed steps the clock advanced
    bool drawn = false;   // the picture changed and was drawn into the pixels (else they were left
                          // alone: a host posts nothing)
};

struct RuntimeSettings {
    std::string writableDir;              // the store and the photo; a folder that cannot be used
                                          // leaves the store in memory for the run
    std::vector<std::string> assetRoots;  // searched in order
    std::shared_ptr<AssetSource> assetSource;   // a host's reader, in place of the roots
    Extent surfacePixels{640, 960};
    bool silentErrors = false;            // error lines only as trace events
    MixFormat audio;                      // what the host's audio thread pulls
    Fit fit = Fit::Exact;                 // how the design meets the surface
    Insets insets;                        // the safe area, honoured under letterbox
};

class Runtime {
public:
    Runtime(const RuntimeSettings& settings, std::unique_ptr<Application> application);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Context& context() { return context_; }

    void start();                          // the application's launch; once, before the frames
    bool started() const { return started_; }
    void surfaceChanged(Extent pixels);
    void safeAreaChanged(Fit fit, Insets insets);
    // The host's frame at `nanos` (monotonic): runs the steps due (nothing advances while paused)
    // and draws into `pixels` unless null.
    FrameReport frame(int64_t nanos, uint8_t* pixels, size_t stride);
    static constexpr int StepsPerSecond = 30, MaxStepsPerFrame = 4;
    // A side past this is a fault of the caller, not a screen (a frame of it is 1 GB).
    static constexpr int MaxSurfaceSide = 16384;
    static bool usableSurface(Extent pixels);
    // The current picture, the clock unchanged, drawn whole; false: refused.
    bool draw(uint8_t* pixels, size_t stride);
    uint8_t* ownPixels(size_t* stride);          // the runtime's buffer, the surface's size; null without memory

    void touch(TouchPhase phase, int id, Point pixel);
    void key(Key key);
    void pause();                          // to the background: every timed step freezes
    void resume();
    bool paused() const { return paused_; }
    // The app is stopping: waits at most `seconds` for the store's held writes to reach the
    // file; false when some are still held in memory only.
    bool flush(double seconds);
    // The system is short of memory: gives back what no screen shows (pictures not on screen,
    // the sounds read so far); each is read again when next needed.
    void trimMemory(int level);

    bool ended() const { return context_.stage.ended(); }
    int exitStatus() const { return context_.stage.exitStatus(); }

private:
    Context context_;
    std::unique_ptr<Application> application_;
    std::unique_ptr<Renderer> renderer_;
    std::vector<uint8_t> own_;
    Letterbox letterbox_;
    FrameClock clock_{StepsPerSecond, MaxStepsPerFrame};
    // The picture into `pixels` unless it is the one last drawn; false when nothing was drawn.
    bool drawChanges(uint8_t* pixels, size_t stride);
    bool started_ = false, paused_ = false;
    bool redraw_ = true;   // the picture is owed to the host even without a step
};

}  // namespace engine
