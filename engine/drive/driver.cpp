/*
 * Plays scripted input into the context's input router and runs stage frames on the caller's
 * thread. Taps and drags are built from the single touch steps, so a tap takes two frames and a
 * drag `steps` + 2.
 */
#include "engine/drive/driver.h"

#include <cmath>

#include "engine/engine.h"

namespace engine {

// The driver must go before the context, whose trace its recorder listens to.
Driver::Driver(Context& context) : events(context.trace), context_(context) {}

void Driver::frames(int count) {
    for (int i = 0; i < count; ++i) context_.stage.frame();
}

void Driver::wait(double seconds) {
    // A hair under a whole frame still counts as that frame: 0.5 s at 1/30 s is 15 frames, not 16.
    double steps = seconds / context_.stage.interval();
    // At 1/30 s, 0.51 s is 15.3 steps and runs 16 frames; zero or less runs none.
    frames(static_cast<int>(std::ceil(steps - 1e-6)));
}

Point Driver::pixels(Point design) const { return context_.view.toWindow(design); }

void Driver::down(Point design, int id) {
    context_.input.touchBegan(id, pixels(design));
    frames(1);
}

void Driver::move(Point design, int id) {
    context_.input.touchMoved(id, pixels(design));
    frames(1);
}

void Driver::up(Point design, int id) {
    context_.input.touchEnded(id, pixels(design));
    frames(1);
}

void Driver::cancel(Point design, int id) {
    context_.input.touchCancelled(id, pixels(design));
    frames(1);
}

void Driver::tap(Point design, int id) {
    down(design, id);
    up(design, id);
}

void Driver::drag(Point from, Point to, int steps, int id) {
    down(from, id);
    if (steps < 1) steps = 1;
    for (int i = 1; i <= steps; ++i) {
        // With 4 steps f is 0.25, 0.5, 0.75, 1: the last move already reaches `to`.
        float f = static_cast<float>(i) / static_cast<float>(steps);
        move(from + (to - from) * f, id);
    }
    up(to, id);
}

void Driver::key(Key key) {
    context_.input.keyReleased(key);
    frames(1);
}

}  // namespace engine
