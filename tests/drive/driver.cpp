/*
 * Turns gestures written in design points into calls on three road functions, which default to the
 * context's own stage and input. Touches all go through feed(), which converts the point, sends it
 * and runs one frame; key() does the same without a point. Waiting is only running frames.
 */
#include "tests/drive/driver.h"

#include <cmath>

#include "engine/engine.h"

namespace drive {

Driver::Driver(engine::Context& context, DriverRoad road) : events(context.trace), context_(context), road_(std::move(road)) {
    // Each empty function is filled in separately, so a road may replace just one. The lambdas
    // keep this, which holds because the EventLog member makes a driver uncopyable.
    if (!road_.frame) road_.frame = [this] { context_.stage.frame(); };
    if (!road_.touch)
        road_.touch = [this](TouchPhase phase, int id, Point pixel) { context_.input.touch(phase, id, pixel); };
    if (!road_.key) road_.key = [this](Key key) { context_.input.keyReleased(key); };
}

void Driver::frames(int count) {
    for (int i = 0; i < count; ++i) road_.frame();
}

void Driver::wait(double seconds) {
    // A hair under a whole frame still counts as that frame: 0.5 s at 1/30 s is 15 frames, not 16.
    double steps = seconds / context_.stage.interval();
    // 0.51 s at 1/30 s is 15.3 steps, so 16 frames; zero seconds runs none.
    frames(static_cast<int>(std::ceil(steps - 1e-6)));
}

Point Driver::pixels(Point design) const { return context_.view.toWindow(design); }

void Driver::feed(TouchPhase phase, Point design, int id) {
    road_.touch(phase, id, pixels(design));
    frames(1);
}

void Driver::down(Point design, int id) { feed(TouchPhase::Down, design, id); }
void Driver::move(Point design, int id) { feed(TouchPhase::Move, design, id); }
void Driver::up(Point design, int id) { feed(TouchPhase::Up, design, id); }
void Driver::cancel(Point design, int id) { feed(TouchPhase::Cancel, design, id); }

void Driver::tap(Point design, int id) {
    down(design, id);
    up(design, id);
}

void Driver::drag(Point from, Point to, int steps, int id) {
    down(from, id);
    // At least one move is sent, ending exactly at `to`.
    if (steps < 1) steps = 1;
    for (int i = 1; i <= steps; ++i) {
        float f = static_cast<float>(i) / static_cast<float>(steps);
        move(from + (to - from) * f, id);
    }
    up(to, id);
}

void Driver::key(Key key) {
    road_.key(key);
    frames(1);
}

}  // namespace drive
