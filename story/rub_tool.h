#pragma once
// The drag-and-rub mechanics every tool of the story scenes shares: pick up, drag, the work zone,
// the hint hand, the shared rub counter that paces the rub sound, progress kept in node opacities,
// release and completion. What differs between tools is a `RubRow` of numbers (in the scene's
// table), the nodes the scene resolves for it, and the scene's own steps in `RubHooks`.
//
// The tool node and its zones are compared in world space, so the scene may hand in nodes of
// different parents; the tool itself is placed under the finger (the touch point taken into its
// parent's space, which is the layer's own while the parent rests at the origin, unscaled).
// Node pointers are non-owning.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/geometry.h"
#include "toolkit/slide_home.h"

namespace engine {
class Node;
}  // namespace engine

class StoryScene;

namespace story {

// How a tool measures its work.
enum class Work {
    Zone,     // one work zone: each working move counts once; the gauge is read before the step
    Spots,    // several spots: each spot touched counts and is stepped; done when all are clean
    Contact,  // no rubbing: the first contact with the zone completes (no counter, no sound)
};

// When the hint hand ("handP") goes away and comes back.
enum class HintHand {
    WhileWorking,  // hidden on every working move, shown again at the release
    WhileHeld,     // hidden at pick-up, shown again once the tool is back home
};

struct RubRow {
    Work work;
    HintHand hand;
    bool quietPickUp;        // all effects stop at pick-up
    const char* sound;       // rub sound, at every `soundEvery`th count of the shared counter
    int soundEvery;          // 20 in the intro, 30 for the chores of scenes 1 and 2
    int step;                // opacity change per working move (raising when positive)
    int threshold;           // Zone: completes when the gauge, read before the step, passes it
                             // (above it for a raising step, below it for a lowering one);
                             // Spots: a spot at or below it is clean
    int floor;               // Spots: a spot is stepped only while above it
    engine::Point home;      // where a release sends the tool, in its parent's coordinates
    engine::Point exit;      // where a completion sends it (the home point in the intro)
    const char* voice;       // the completion's voice clip ("" none)
    bool voiceLast;          // the voice follows the completion cue instead of preceding it
};

struct RubNodes {
    engine::Node* tool = nullptr;
    std::vector<engine::Node*> zones;     // Zone, Contact: the work zone; Spots: the spots
    engine::Node* gauge = nullptr;        // Zone: the node whose opacity is the progress
    std::vector<engine::Node*> progress;  // Zone: the nodes stepped on each working move
    engine::Node* hand = nullptr;         // the hint hand
};

// The scene's own steps; any may be empty.
struct RubHooks {
    std::function<void()> pickedUp;    // after the held flag is set, before the pick-up sound
    std::function<void()> working;     // at every working move, before it is counted
    std::function<void()> completing;  // first step of the completion, before the sounds stop
    std::function<void()> completed;   // last step of the completion: the chain to the next task
    std::function<void()> released;    // first step of a release
    std::function<void()> settled;     // 0.5 s after a release, when the tool is home again
};

class RubTool {
public:
    RubTool() = default;
    // `row` is a row of a static table: the tool keeps a pointer to it.
    RubTool(StoryScene& scene, const RubRow& row, RubNodes nodes, RubHooks hooks);

    bool ready = false;  // the task accepts the tool; stays set over releases
    bool held = false;   // the finger holds the tool

    bool pickUp(engine::Point layerPoint);  // true when this touch picked the tool up
    void drag(engine::Point layerPoint);    // nothing unless held
    void release();                         // nothing unless held

    const RubRow* row() const { return row_; }
    const RubNodes& nodes() const { return nodes_; }

    static const double SlideSeconds;  // the tool's trip home or away

private:
    bool touchesZone(engine::Node* zone) const;
    void count();                      // the shared counter, and the rub sound on its multiples
    void workZone();
    void workSpots();
    void complete();
    void completeContact();

    StoryScene* scene_ = nullptr;
    const RubRow* row_ = nullptr;
    RubNodes nodes_;
    RubHooks hooks_;
    SlideHome slide_;
};

// A node's content box in world space.
engine::Box worldBox(engine::Node* node);
// Opacity `value + step`, kept inside 0..255.
uint8_t steppedOpacity(int value, int step);

}  // namespace story
