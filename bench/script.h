#pragma once
// A small player for the desktop runner's script steps, enough to bring a screen to its busiest
// moment: `wait S`, `tap T`, `down T`, `move T`, `up T`, `cancel T`, `drag T T [STEPS]`, `key back`.
// A target T is `X,Y` in design points or `@a/b/c`, the centre of that node's box on screen (the
// first name searched breadth-first from the running scene, each further one among the children
// of the one before).
#include <string>

#include "engine/core/geometry.h"

namespace engine {
class Node;
}

namespace bench {

class BenchGame;

// The target's point in design space; false with `why` set when its node is not found.
bool targetPoint(BenchGame& game, const std::string& target, engine::Point& out, std::string& why);
// Plays the steps; false with `why` naming the line that failed.
bool playScript(BenchGame& game, const std::string& steps, std::string& why);

}  // namespace bench
