/*
 * Turns frame time into progress from 0 to 1 and lets each kind of change map that progress onto
 * its node. Interval keeps the clock; a subclass takes its starting values in begin and sets the
 * node in apply, so begin must come before the first advance. Smooth bends the progress on its way
 * to another interval, and the factories at the end are how the rest of the engine gets these
 * classes.
 */
#include "engine/actions/interval.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/node_context.h"
#include "engine/nodes/progress_bar.h"
#include "engine/trace/trace.h"

namespace engine {

namespace {
// Sums of 1/30 s steps miss round values by a few ulps: within this, a step counts as finished.
constexpr double TimeSlack = 1e-9;

float mix(float from, float to, double progress) {
    return static_cast<float>(from + (to - from) * progress);
}
}  // namespace

double Interval::advance(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    // With steps of 1/30 s, a duration of 0.05 gives progress 0.667 on the first step, then
    // finishes on the second with about 0.0167 s left over. A zero duration finishes at once and
    // hands back all of dt.
    if (elapsed_ + TimeSlack >= duration_) {
        done_ = true;
        apply(1);
        // Within the slack elapsed_ can be just under duration_; unclamped, that tiny negative
        // would tell the caller the action is still running.
        return std::max(0.0, elapsed_ - duration_);
    }
    apply(duration_ > 0 ? elapsed_ / duration_ : 1);
    return -1;
}

// Starting values are not touched here but taken again by begin. A glide repeated on its own
// therefore starts its second round at its destination and stays there.
void Interval::reset() {
    elapsed_ = 0;
    done_ = false;
}

namespace {

class GlideTo : public Interval {
public:
    GlideTo(double seconds, Point to) : Interval(seconds), to_(to) {}
    void begin(Node* target) override {
        Interval::begin(target);
        from_ = target->position();
    }
    void apply(double p) override { target_->setPosition(mix(from_.x, to_.x, p), mix(from_.y, to_.y, p)); }

private:
    Point from_, to_;
};

class GrowTo : public Interval {
public:
    GrowTo(double seconds, float sx, float sy) : Interval(seconds), toX_(sx), toY_(sy) {}
    void begin(Node* target) override {
        Interval::begin(target);
        fromX_ = target->scaleX();
        fromY_ = target->scaleY();
    }
    void apply(double p) override { target_->setScale(mix(fromX_, toX_, p), mix(fromY_, toY_, p)); }

private:
    float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

class OpacityTo : public Interval {
public:
    OpacityTo(double seconds, uint8_t to) : Interval(seconds), to_(to) {}
    void begin(Node* target) override {
        Interval::begin(target);
        from_ = target->opacity();
    }
    void apply(double p) override {
        // Rounds to the nearest level: halfway from 0 to 255 is 127.5, which becomes 128. Progress
        // within 0 to 1 keeps the result inside the byte.
        target_->setOpacity(static_cast<uint8_t>(std::lround(mix(from_, to_, p))));
    }

private:
    uint8_t from_ = 255, to_;
};

class FillTo : public Interval {
public:
    FillTo(double seconds, float from, float to) : Interval(seconds), from_(from), to_(to) {}
    void begin(Node* target) override {
        Interval::begin(target);
        bar_ = dynamic_cast<ProgressBar*>(target);
        // On a node of another kind the action reports the error and still runs its full time, so
        // the steps after it in a chain keep their frames.
        if (!bar_ && target->context())
            target->context()->trace.error("fillTo: node \"" + target->pathName() + "\" is a " + target->kind() +
                              ", not a progress bar");
    }
    void apply(double p) override {
        if (bar_) bar_->setPercent(mix(from_, to_, p));
    }

private:
    float from_, to_;
    ProgressBar* bar_ = nullptr;
};

// Cubic ease in-out: slow start, slow end, the same duration.
double cubicInOut(double t) {
    // The halves meet at 0.5: progress 0.25 gives 0.0625, 0.75 gives 0.9375, and 1 gives exactly
    // 1.
    if (t < 0.5) return 4 * t * t * t;
    double u = -2 * t + 2;
    return 1 - u * u * u / 2;
}

// Only this object's clock runs. The inner interval is begun and applied but never advanced, so
// its own elapsed time plays no part.
class Smooth : public Interval {
public:
    explicit Smooth(Interval* inner) : Interval(inner->duration()), inner_(inner) {}
    void begin(Node* target) override {
        Interval::begin(target);
        inner_->begin(target);
    }
    void apply(double p) override { inner_->apply(cubicInOut(p)); }
    void reset() override {
        Interval::reset();
        inner_->reset();
    }

private:
    Held<Interval> inner_;
};

}  // namespace

Action* wait(double seconds) { return makeLater<Interval>(seconds); }

Action* glideTo(double seconds, Point to) { return makeLater<GlideTo>(seconds, to); }

Action* growTo(double seconds, float scale) { return makeLater<GrowTo>(seconds, scale, scale); }

Action* growTo(double seconds, float sx, float sy) { return makeLater<GrowTo>(seconds, sx, sy); }

Action* opacityTo(double seconds, uint8_t opacity) { return makeLater<OpacityTo>(seconds, opacity); }

Action* fillTo(double seconds, float fromPercent, float toPercent) {
    return makeLater<FillTo>(seconds, fromPercent, toPercent);
}

Action* smooth(Action* action) {
    auto* interval = dynamic_cast<Interval*>(action);
    // A null action lands here too and is returned as null; anything else that is not an interval
    // is returned unchanged and runs without easing.
    if (!interval) {
        nodeContext().trace.error("smooth: only a timed change (glide, grow, opacity, fill) can be eased");
        return action;
    }
    return makeLater<Smooth>(interval);
}

}  // namespace engine
