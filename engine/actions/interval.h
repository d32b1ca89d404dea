#pragma once
// Timed changes: the shared base of wait, glide, grow, opacity and fill, and of their eased form.
#include "engine/actions/action.h"

namespace engine {

class Interval : public Action {
public:
    explicit Interval(double seconds) : duration_(seconds > 0 ? seconds : 0) {}
    double advance(double dt) override;
    bool done() const override { return done_; }
    void reset() override;
    double duration() const { return duration_; }
    // Sets the target to the state at `progress` (0 at the start, 1 at the end).
    virtual void apply(double /*progress*/) {}

private:
    double duration_;
    double elapsed_ = 0;
    bool done_ = false;
};

}  // namespace engine
