#pragma once
// Drives a context the way a device would, one frame at a time: frames, waits, touches given in
// design points (turned into window pixels through the view, as the device reports them) and keys.
// Every input step ends with one frame, so its effects are visible when the call returns.
#include "engine/core/geometry.h"
#include "engine/drive/recorder.h"
#include "engine/input/listeners.h"

namespace engine {

class Context;

class Driver {
public:
    explicit Driver(Context& context);
    Context& context() const { return context_; }

    void frames(int count = 1);
    void wait(double seconds);                  // whole frames of the stage interval, rounded up

    void down(Point design, int id = 0);
    void move(Point design, int id = 0);
    void up(Point design, int id = 0);
    void cancel(Point design, int id = 0);
    void tap(Point design, int id = 0);         // down, a frame, up
    void drag(Point from, Point to, int steps = 8, int id = 0);  // down, `steps` moves, up at `to`
    void key(Key key);                          // released

    Recorder events;                            // every event since the driver was made

private:
    Point pixels(Point design) const;
    Context& context_;
};

}  // namespace engine
