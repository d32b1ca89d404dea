#pragma once
// A picture of what the screen shows now: the running scene (and, during a fade, the one being
// left) drawn off screen at the window's pixel size and written as PNG. Unlike the game's photo it
// reports nothing to the trace.
#include <string>

namespace engine {
class Context;
}

namespace desktop {

bool writeShot(engine::Context& context, const std::string& path, std::string& why);

}  // namespace desktop
