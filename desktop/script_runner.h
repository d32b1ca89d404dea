#pragma once
// Plays a parsed script on a session, step by step. A step fails when its target is not found,
// its expected scene is not running, its file cannot be written, or (unless the run keeps going)
// an error event was written while it ran that no expect-error step right after it claims; the
// run stops there.
#include <string>
#include <vector>

#include "desktop/script.h"

namespace desktop {

class Session;
class TraceWriter;

struct ScriptFailure {
    int line = 0;
    std::string message;
    int claimed = 0;           // error events claimed by expect-error steps
};

// False with the failing line when a step fails, or when the game ends before the last step.
// `keepGoing`: error events do not fail a step; the caller counts them (less those claimed).
// Errors from `launchErrors` on were reported at the launch, before the first step (line 0);
// -1: none were.
bool runScript(Session& session, const TraceWriter& trace, const std::vector<Step>& steps,
               ScriptFailure& failure, bool keepGoing = false, int launchErrors = -1);

}  // namespace desktop
