#pragma once
// The cleaning chores of story scenes 1 and 2: a rubbing tool over a part's spots, then the chain
// that brings the next task in once every spot is clean. What differs between chores is a
// `ChoreRow` (in the scene's table); the scene hands in where the chore happens (`ChorePlace`) and
// the step that arms the next task. Node and timeline pointers are non-owning.
#include <functional>
#include <vector>

#include "engine/core/geometry.h"
#include "story/rub_tool.h"

namespace engine {
class Node;
class Timeline;
}  // namespace engine

class StoryScene;

namespace story {

// Where a finished chore's tool goes: off the left edge.
const engine::Point OffLeft{-237.21f, 442.75f};

// An animation of the girl's timeline at one moment of the chain ("" for none).
struct GirlCue {
    const char* animation;
    bool loop;
};

struct ChoreRow {
    const char* tool;                // a child of the part
    std::vector<const char*> spots;  // children of the part
    const char* idleHint;            // part timeline, looped, once a released tool is home
    RubRow row;
    bool pausesMain;                 // picking the tool up pauses the main timeline
    // The chain, from the completion on:
    GirlCue whenDone;                // at once
    GirlCue whenComing;              // 1 s later; then the pop-up sound, the hint hand back, and
    const char* comes;               //   this once on the part timeline: the next task comes in
    double readyAfter;               // this much later still:
    GirlCue whenReady;               //   the girl, then the next task is armed, and
    const char* nextHint;            //   this looped on the part timeline
};

struct ChorePlace {
    engine::Node* part;              // holds the tool and the spots
    engine::Timeline* partTimeline;  // plays the hints and the next task's coming
    engine::Timeline* mainTimeline;  // paused by a `pausesMain` pick-up
    engine::Timeline* girl;          // plays the girl's cues
    engine::Node* hand;              // the hint hand
};

// The chore's tool. `row` is a row of a static table (the tool keeps pointers into it).
RubTool makeChore(StoryScene& scene, const ChoreRow& row, const ChorePlace& place, std::function<void()> arm);

}  // namespace story
