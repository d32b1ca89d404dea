// One tool's pick-up, drag, work, release and completion.
#include "story/rub_tool.h"

#include <algorithm>

#include "engine/actions/action.h"
#include "engine/nodes/node.h"
#include "story/story_scene.h"

namespace story {

const double RubTool::SlideSeconds = SlideHome::Seconds;

// The bounds are in the parent's space, so the parent's transform takes them to world space;
// without a parent they are used as they are.
engine::Box worldBox(engine::Node* node) {
    const engine::Box box = node->bounds();
    engine::Node* parent = node->parent();
    return parent ? parent->toWorld().applyToBox(box) : box;
}

// The sum is made in int and clamped before narrowing, so 1 with step -2 gives 0 instead of
// wrapping to 255.
uint8_t steppedOpacity(int value, int step) {
    return static_cast<uint8_t>(std::clamp(value + step, 0, 255));
}

RubTool::RubTool(StoryScene& scene, const RubRow& row, RubNodes nodes, RubHooks hooks)
    : scene_(&scene), row_(&row), nodes_(std::move(nodes)), hooks_(std::move(hooks)) {}

bool RubTool::pickUp(engine::Point layerPoint) {
    if (!ready || !scene_ || !scene_->touches(nodes_.tool, layerPoint)) return false;
    // Comes before the selection sound, which it would otherwise cut off.
    if (row_->quietPickUp) scene_->stopAllEffect();
    // A release leaves the tool ready, so it can be touched again while it is still sliding home.
    slide_.caught(nodes_.tool);
    held = true;
    if (hooks_.pickedUp) hooks_.pickedUp();
    scene_->playEffect("sounds/selection.mp3", false);
    if (row_->hand == HintHand::WhileHeld) nodes_.hand->setOpacity(0);
    return true;
}

bool RubTool::touchesZone(engine::Node* zone) const {
    return worldBox(nodes_.tool).intersects(worldBox(zone));
}

void RubTool::drag(engine::Point layerPoint) {
    if (!held) return;
    nodes_.tool->setPosition(scene_->inParentOf(nodes_.tool, layerPoint));
    switch (row_->work) {
        case Work::Zone: workZone(); break;
        case Work::Spots: workSpots(); break;
        case Work::Contact:
            if (!nodes_.zones.empty() && touchesZone(nodes_.zones.front())) completeContact();
            break;
    }
}

// With soundEvery 20 the sound plays at counts 20, 40 and so on; 0 turns it off and also keeps the
// modulo from dividing by zero.
void RubTool::count() {
    ++scene_->rubCount;
    if (row_->soundEvery > 0 && scene_->rubCount % row_->soundEvery == 0)
        scene_->playEffect(row_->sound, false);
}

void RubTool::workZone() {
    if (nodes_.zones.empty() || !touchesZone(nodes_.zones.front())) return;
    if (row_->hand == HintHand::WhileWorking) nodes_.hand->setOpacity(0);
    if (hooks_.working) hooks_.working();
    count();
    // Read before stepping: with step -2 and threshold 51, a gauge starting at 255 is still
    // stepped at 51 and completes on the move that reads 49.
    const int reading = nodes_.gauge->opacity();
    const bool passed = row_->step > 0 ? reading > row_->threshold : reading < row_->threshold;
    if (passed) {
        complete();
        return;
    }
    // The gauge has to be among these nodes, or its reading would never change through rubbing.
    for (engine::Node* node : nodes_.progress)
        node->setOpacity(steppedOpacity(node->opacity(), row_->step));
}

// One move can step several spots and counts once for each. With a lowering step, a floor at or
// below the threshold lets every spot get clean. An empty list counts as clean at the first drag.
void RubTool::workSpots() {
    for (engine::Node* spot : nodes_.zones) {
        if (!touchesZone(spot)) continue;
        count();
        if (spot->opacity() > row_->floor) spot->setOpacity(steppedOpacity(spot->opacity(), row_->step));
    }
    const bool clean = std::all_of(nodes_.zones.begin(), nodes_.zones.end(), [this](engine::Node* spot) {
        return spot->opacity() <= row_->threshold;
    });
    if (!clean) return;
    // Clears what is left at or below the threshold.
    for (engine::Node* spot : nodes_.zones) spot->setOpacity(0);
    complete();
}

void RubTool::complete() {
    if (hooks_.completing) hooks_.completing();
    scene_->stopAllEffect();
    // The counter is shared, so the next tool starts its sound rhythm from zero.
    scene_->rubCount = 0;
    const bool voice = row_->voice && *row_->voice;
    if (voice && !row_->voiceLast) scene_->playEffect(row_->voice, false);
    ready = false;
    held = false;
    nodes_.tool->run(engine::glideTo(SlideSeconds, row_->exit));
    scene_->completionCue();
    if (voice && row_->voiceLast) scene_->playEffect(row_->voice, false);
    if (hooks_.completed) hooks_.completed();
}

// Unlike complete(), this leaves the tool where it is and touches neither the sounds nor the
// counter.
void RubTool::completeContact() {
    if (hooks_.completing) hooks_.completing();
    if (row_->hand == HintHand::WhileWorking) nodes_.hand->setOpacity(0);
    ready = false;
    held = false;
    if (hooks_.completed) hooks_.completed();
}

// A completion has already cleared held, so lifting the finger afterwards does not send the tool
// home.
void RubTool::release() {
    if (!held) return;
    if (hooks_.released) hooks_.released();
    if (row_->hand == HintHand::WhileWorking) nodes_.hand->setOpacity(255);
    held = false;
    scene_->stopAllEffect();
    scene_->playEffect("sounds/pop_up_close.mp3", false);
    // The callback uses this object, so the tool must stay at its address until the slide has
    // ended.
    slide_.send(*scene_, nodes_.tool, row_->home, [this] {
        if (row_->hand == HintHand::WhileHeld) nodes_.hand->setOpacity(255);
        if (hooks_.settled) hooks_.settled();
    });
}

}  // namespace story
