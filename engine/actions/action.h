#pragma once
// Actions: timed changes run on a node by the stage at a fixed frame step.
//
// Time is carried exactly: `advance` consumes what it needs of the frame's time and returns the
// leftover, so a chain of `wait 4; call; wait 0.5; call` started before frame 1 fires its calls
// on frames 120 and 135 and never drifts. A call fires on the first frame at which its delay has
// elapsed.
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/core/counted.h"
#include "engine/core/geometry.h"

namespace engine {

class Node;

class Action : public Counted {
public:
    // Bind to the target and take the starting values. Called once, on the first advance.
    virtual void begin(Node* target) { target_ = target; }
    // Called when the action is given to a node, before its first frame. Timelines bind here so a
    // play or pause made during a screen's set-up is applied and reported at once.
    virtual void attached(Node* /*target*/) {}
    // Advance by dt seconds; returns the time left over once done, or a negative value while not.
    virtual double advance(double dt) = 0;
    virtual bool done() const = 0;
    virtual void reset() {}   // ready to begin again (sequences and repeats reuse their steps)
    // Stopped by its node: a sequence in the middle of a frame fires none of its later steps.
    virtual void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }
    Node* target() const { return target_; }

protected:
    Node* target_ = nullptr;  // not held: the target holds the action
    bool cancelled_ = false;
};

// Factories; each returns an action handed to the release pool, to be given to Node::run or to
// another action. Durations are in seconds.
Action* wait(double seconds);
Action* call(std::function<void()> fn);
Action* chain(std::vector<Action*> steps);           // one after the other, leftover time carried
Action* together(std::vector<Action*> tracks);       // in parallel; done when the longest is
Action* forever(Action* action);                     // repeats until stopped
Action* glideTo(double seconds, Point to);           // position
Action* growTo(double seconds, float scale);         // uniform scale
Action* growTo(double seconds, float sx, float sy);  // per-axis scale
Action* opacityTo(double seconds, uint8_t opacity);
Action* fillTo(double seconds, float fromPercent, float toPercent);  // ProgressBar targets
Action* smooth(Action* action);                      // cubic ease in-out of an interval action

template <class... A>
Action* chain(A*... steps) { return chain(std::vector<Action*>{steps...}); }
template <class... A>
Action* together(A*... tracks) { return together(std::vector<Action*>{tracks...}); }

}  // namespace engine
