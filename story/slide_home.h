#pragma once
// A thing let go slides home, and a late step (its hint coming back) follows the slide. Caught
// again on its way, the slide stops and that late step does not run: it stays in the hand.
#include <functional>

#include "engine/core/geometry.h"

namespace engine {
class Node;
}

class StoryScene;

namespace story {

class SlideHome {
public:
    void caught(engine::Node* thing);
    void send(StoryScene& scene, engine::Node* thing, engine::Point home, double seconds,
              std::function<void()> settled);

private:
    int catches_ = 0;  // pick-ups so far; a late step runs only if there was none since its release
};

}  // namespace story
