#pragma once
// Drives a context the way a device would, one frame at a time: frames, waits, touches given in
// design points (turned into window pixels through the view, as the device reports them) and keys.
// Every input step ends with one frame, so its effects are visible when the call returns.
//
// By default the driver works the context's stage and input directly; given a road, it reaches
// the game the way a host does (through the embedding API, say) and only reads the context.
#include <functional>

#include "engine/core/geometry.h"
#include "engine/input/listeners.h"
#include "tests/drive/event_log.h"

namespace engine {
class Context;
}

namespace drive {

using engine::Key;
using engine::Point;
using engine::TouchPhase;

struct DriverRoad {
    std::function<void()> frame;
    std::function<void(TouchPhase phase, int id, Point windowPixel)> touch;
    std::function<void(Key key)> key;
};

class Driver {
public:
    explicit Driver(engine::Context& context, DriverRoad road = {});
    engine::Context& context() const { return context_; }

    void frames(int count = 1);
    void wait(double seconds);                  // whole frames of the stage interval, rounded up

    void down(Point design, int id = 0);
    void move(Point design, int id = 0);
    void up(Point design, int id = 0);
    void cancel(Point design, int id = 0);
    void tap(Point design, int id = 0);         // down, a frame, up
    void drag(Point from, Point to, int steps = 8, int id = 0);  // down, `steps` moves, up at `to`
    void key(Key key);                          // released

    EventLog events;                            // every event since the driver was made

private:
    Point pixels(Point design) const;
    void feed(TouchPhase phase, Point design, int id);   // then one frame
    engine::Context& context_;
    DriverRoad road_;
};

}  // namespace drive
