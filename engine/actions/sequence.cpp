// Calls and the composites: chain, together, forever. Each hands the leftover time of a finished
// step to the next one, so long chains fire on exact frames.
#include <algorithm>

#include "engine/actions/action.h"
#include "engine/nodes/node_context.h"
#include "engine/trace/trace.h"

namespace engine {

namespace {

// Takes no time: the whole of dt passes through, so a chain goes on to its next step within the
// same frame.
class Call : public Action {
public:
    explicit Call(std::function<void()> fn) : fn_(std::move(fn)) {}
    double advance(double dt) override {
        if (!done_) {
            // Marked before the function runs, so code it triggers already sees the call as done
            // and cannot fire it twice.
            done_ = true;
            if (fn_) fn_();
        }
        return dt;
    }
    bool done() const override { return done_; }
    void reset() override { done_ = false; }

private:
    std::function<void()> fn_;
    bool done_ = false;
};

using Steps = std::vector<Held<Action>>;

// Drops null steps, so the composites can use their steps without checking. An empty list is
// allowed: chain and together then finish at once with all of dt left.
Steps holdAll(const std::vector<Action*>& actions, const char* what) {
    Steps held;
    for (Action* a : actions) {
        if (a)
            held.emplace_back(a);
        else
            nodeContext().trace.error(std::string(what) + ": a step is missing; it is left out");
    }
    return held;
}

// Runs one step at a time, with index_ at the current step and begun_ telling whether that step
// has had its begin.
class Chain : public Action {
public:
    explicit Chain(Steps steps) : steps_(std::move(steps)) {}
    void begin(Node* target) override {
        Action::begin(target);
        index_ = 0;
        begun_ = false;
    }
    double advance(double dt) override {
        while (index_ < steps_.size()) {
            Action* step = steps_[index_].get();
            if (!begun_) {
                begun_ = true;
                // A step begins only when its turn comes, so a glide starts from wherever the
                // steps before it left the node.
                step->begin(target_);
            }
            double left = step->advance(dt);
            // Checked before left is used, because the step may have run a function that cancelled
            // this chain while it was still in the loop.
            if (cancelled_) return -1;     // a call stopped this node's actions
            if (left < 0) return -1;
            // For wait 0.05 then a call, at 1/30 s a frame, the second frame leaves about 0.0167 s
            // after the wait, and the call fires in that frame.
            dt = left;
            ++index_;
            begun_ = false;
        }
        return dt;
    }
    bool done() const override { return index_ >= steps_.size(); }
    void reset() override {
        index_ = 0;
        begun_ = false;
        for (auto& step : steps_) step->reset();
    }
    void cancel() override {
        Action::cancel();
        // Passed down so that a nested composite in the middle of its own loop stops as well. No
        // reset here clears the flag, so a cancelled action stays cancelled.
        for (auto& step : steps_) step->cancel();
    }

private:
    Steps steps_;
    size_t index_ = 0;
    bool begun_ = false;
};

class Together : public Action {
public:
    // finished_ takes its size from tracks_, which works because tracks_ is declared first and so
    // is initialised first.
    explicit Together(Steps tracks) : tracks_(std::move(tracks)), finished_(tracks_.size(), false) {}
    void begin(Node* target) override {
        Action::begin(target);
        // Unlike a chain, all tracks take their starting values at the same moment.
        for (auto& track : tracks_) track->begin(target);
        std::fill(finished_.begin(), finished_.end(), false);
    }
    double advance(double dt) override {
        // Time left over is what the longest track did not need of this step.
        double left = dt;
        bool all = true;
        for (size_t i = 0; i < tracks_.size(); ++i) {
            if (finished_[i]) continue;
            double trackLeft = tracks_[i]->advance(dt);
            if (cancelled_) return -1;
            if (trackLeft < 0) {
                all = false;
            } else {
                finished_[i] = true;
                // Each track gets the full dt, and the smallest remainder wins: with dt 0.1,
                // tracks of 0.04 and 0.07 leave 0.06 and 0.03, so 0.03 is passed on.
                left = std::min(left, trackLeft);
            }
        }
        return all ? left : -1;
    }
    bool done() const override {
        return std::all_of(finished_.begin(), finished_.end(), [](bool f) { return f; });
    }
    void reset() override {
        for (auto& track : tracks_) track->reset();
        std::fill(finished_.begin(), finished_.end(), false);
    }
    void cancel() override {
        Action::cancel();
        for (auto& track : tracks_) track->cancel();
    }

private:
    Steps tracks_;
    std::vector<bool> finished_;
};

// Repeats its inner action, fitting several rounds into one frame if they are short. With rounds
// of 0.01 and dt 0.035, three rounds finish and the fourth starts with the remaining 0.005.
class Forever : public Action {
public:
    explicit Forever(Action* inner) : inner_(inner) {}
    void begin(Node* target) override {
        Action::begin(target);
        begun_ = false;
    }
    double advance(double dt) override {
        while (true) {
            if (!begun_) {
                begun_ = true;
                inner_->begin(target_);
            }
            double left = inner_->advance(dt);
            if (cancelled_ || left < 0) return -1;
            // Reset has to come before the next begin, since begin alone does not clear an
            // interval's elapsed time or a call's done flag.
            inner_->reset();
            begun_ = false;
            // A round that took no time would repeat without end: the next one waits a frame.
            if (left >= dt) return -1;
            dt = left;
        }
    }
    bool done() const override { return false; }
    void reset() override {
        inner_->reset();
        begun_ = false;
    }
    void cancel() override {
        Action::cancel();
        inner_->cancel();
    }

private:
    Held<Action> inner_;
    bool begun_ = false;
};

}  // namespace

Action* call(std::function<void()> fn) { return makeLater<Call>(std::move(fn)); }

Action* chain(std::vector<Action*> steps) { return makeLater<Chain>(holdAll(steps, "chain")); }

Action* together(std::vector<Action*> tracks) { return makeLater<Together>(holdAll(tracks, "together")); }

Action* forever(Action* action) {
    if (!action) {
        nodeContext().trace.error("forever: no action to repeat");
        // Returns an action that ends on its first advance rather than null, so the result can
        // still be run or put in a chain.
        return wait(0);
    }
    return makeLater<Forever>(action);
}

}  // namespace engine
