/*
 * Counts pick-ups, so a release can tell whether its late step is still wanted.
 */
#include "toolkit/slide_home.h"

#include <utility>

#include "engine/actions/action.h"
#include "engine/nodes/node.h"

void SlideHome::caught(engine::Node* thing) {
    thing->stopActions();
    ++catches_;
}

void SlideHome::send(engine::Node& layer, engine::Node* thing, engine::Point home, std::function<void()> settled) {
    thing->run(engine::glideTo(Seconds, home));
    // Copied at release: 3 here and one catch later 4, so `settled` is skipped.
    const int catches = catches_;
    layer.run(engine::chain(engine::wait(Seconds), engine::call([this, catches, settled = std::move(settled)] {
        if (catches == catches_) settled();
    })));
}
