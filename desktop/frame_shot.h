#pragma once
// A picture of what the screen shows now: the game draws its current frame (the running scene and,
// during a fade, the one being left) again through the embedding API into pixels of the surface's
// size, written as PNG. Unlike the game's photo it reports nothing to the trace.
#include <string>

namespace desktop {

class Session;

bool writeShot(Session& session, const std::string& path, std::string& why);

}  // namespace desktop
