#pragma once
// The stage runs one scene at a time on a virtual clock advanced one frame at a time.
//
// Replacing the running scene is deferred to the start of the next frame (a handler of the old
// scene may ask for it). The order, for a fade of d seconds:
//   1. new scene enter()            (its actions and listeners become live)
//   2. d seconds of fade            (both scenes drawn; only the new one gets input and actions)
//   3. old scene exit(), cleanup(), released with all its children
//   4. new scene entered()          (the entering transition has finished)
// With d = 0 all four steps happen at the start of that one frame. The "scene" trace event is
// reported at step 1, when the new scene becomes the running one.
//
// Each frame, in order: the replacement steps due, the services' own work (the texture cache
// reporting pictures found broken while decoding and starting to decode a new screen's pictures,
// now that the old screen has gone), the actions of running nodes (an action run
// during frame N first advances in frame N+1), the ticks of ticking nodes, then the release pool
// drains. Only nodes with actions or ticks are visited, so a frame costs what is active.
#include <atomic>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/counted.h"

namespace engine {

class Scene;
class Node;
class Action;
class Trace;

class Stage {
public:
    explicit Stage(Trace& trace);                  // where scene changes and misuse are reported
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    void runFirst(Scene* scene);                   // no transition: enter and entered at once
    void replace(Scene* scene, double fadeSeconds); // deferred to the next frame (see above)
    Scene* running() const { return running_.get(); }
    Scene* incoming() const { return next_.get(); }
    Scene* leaving() const { return leaving_.get(); }   // the old scene while a fade is under way
    float fadeProgress() const;                        // 0 at the start of a fade .. 1 at its end

    void frame();                                  // one frame of `interval()` seconds
    void setServiceWork(std::function<void()> work) { serviceWork_ = std::move(work); }
    void setInterval(double seconds) { interval_ = seconds; }
    double interval() const { return interval_; }
    void setStatsShown(bool on) { statsShown_ = on; }
    bool statsShown() const { return statsShown_; }

    void stopLoop() { looping_ = false; }          // frame() does nothing while stopped
    void startLoop() { looping_ = true; }
    bool looping() const { return looping_; }

    void end(int status);                          // ends the engine; the driver exits the process
    bool ended() const { return ended_; }
    int exitStatus() const { return status_; }

    double time() const { return time_.load(); }   // game seconds since the first frame (any thread)
    long frames() const { return frames_; }
    ReleasePool& pool() { return pool_; }

    // Action bookkeeping used by Node; the stage advances every running node's actions each frame.
    void track(Node* node);
    void untrack(Node* node);
    void trackTicking(Node* node, bool on);
    void keep(Node* node);                         // held until shutdown (stand-ins with no owner)
    // Ends the running and leaving scenes (exit, cleanup, release) and drains the pool; the
    // context calls it before its services go away.
    void shutdown();

    Trace& trace() const { return trace_; }

private:
    Trace& trace_;
    Held<Scene> running_, next_, leaving_;
    double fade_ = 0, fadeLeft_ = 0;
    double interval_ = 1.0 / 30;
    std::atomic<double> time_{0};
    long frames_ = 0;
    bool looping_ = true, ended_ = false, statsShown_ = false;
    int status_ = 0;
    ReleasePool pool_;
    std::function<void()> serviceWork_;
    void startReplacement();
    void finishReplacement();
    struct Tracking;                               // defined in stage.cpp
    std::unique_ptr<Tracking> tracking_;
};

}  // namespace engine
