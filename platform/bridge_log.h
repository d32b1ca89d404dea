#pragma once
// The bridge's error lines come at the host's pace, not the game's: a host that sends a broken
// message every frame, or keeps delivering after the game is gone, would fill the device's log.
// A quiet game counts them and prints none; otherwise the same line repeated is printed a few
// times, then summed up in one line a second.
#include <string>

namespace bridgeLog {

void error(const std::string& line, bool quiet);
long long heldBack();   // lines counted and not printed so far (quiet ones and repeats)

}  // namespace bridgeLog
