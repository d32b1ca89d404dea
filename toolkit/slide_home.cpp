#include "toolkit/slide_home.h"

#include <utility>

#include "engine/actions/action.h"
#include "engine/nodes/node.h"

void SlideHome::caught(engine::Node* thing) {
    thing->stopActions();
    ++catches_;
}

void SlideHome::send(engine::Node& layer, engine::Node* thing, engine::Point home, double seconds,
                     std::function<void()> settled) {
    thing->run(engine::glideTo(seconds, home));
    const int catches = catches_;
    layer.run(engine::chain(engine::wait(seconds), engine::call([this, catches, settled = std::move(settled)] {
        if (catches == catches_) settled();
    })));
}
