#pragma once
// Every screen with the steps that bring it to its busiest moment and what the finger does there.
// Rows follow the road through the game; a screen missing from this build is skipped.
#include <string>
#include <vector>

namespace bench {

enum class Motion {
    Still,   // no touch: timelines and particles run on their own
    Sweep,   // a finger held down circles around the target (a drag with its particle trail)
    Rub,     // a finger held down rubs to and fro over the target (a rubbing task)
};

struct Screen {
    const char* className;
    const char* toBusy;     // script steps from the screen's start (bench/script.h)
    Motion motion;
    const char* target;     // where the finger works during the busy frames
    int busyFrames;         // frames measured; fewer when the screen ends sooner
};

const std::vector<Screen>& screens();

}  // namespace bench
