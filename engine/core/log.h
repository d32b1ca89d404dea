#pragma once
// Where the engine's and the bridge's error lines go outside the trace: the device's log on
// Android (where standard error is not kept), standard error everywhere else.
#include <string>

namespace engine {

void logLine(const std::string& line);   // one line; the newline is added here

}  // namespace engine
