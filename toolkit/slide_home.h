#pragma once
// A thing let go slides home in half a second, and a late step (its hint coming back) follows the
// slide. Caught again on its way, the slide stops and that late step does not run: it stays in the
// hand. Story tools, basket items, dummy dresses and the tailoring tools all go home this way.
#include <functional>

#include "engine/core/geometry.h"

namespace engine {
class Node;
}

class SlideHome {
public:
    static constexpr double Seconds = 0.5;  // the trip home

    void caught(engine::Node* thing);
    // The late step runs on `layer`, the scene layer, so leaving the scene cancels it.
    void send(engine::Node& layer, engine::Node* thing, engine::Point home, std::function<void()> settled);

private:
    int catches_ = 0;  // pick-ups so far; a late step runs only if there was none since its release
};
