/*
 * Loads one layout file as both a node tree and a timeline, joins them under the owner, and
 * returns pointers the caller must not free.
 */
#include "platform/overlay_layout.h"

#include "engine/layouts/layout.h"
#include "engine/nodes/node.h"

namespace {
const engine::Point Middle{0.5f, 0.5f};
constexpr float OverlayGlobalZ = 20;
}  // namespace

OverlayLayout addOverlayLayout(engine::Node* owner, const char* file, engine::Point centre, float scale) {
    OverlayLayout layout;
    layout.root = engine::loadLayout(file);
    layout.root->setPosition(centre);
    layout.root->setAnchor(Middle);
    layout.root->setGlobalZ(OverlayGlobalZ);
    layout.root->setScale(scale);
    owner->add(layout.root, 0);
    layout.timeline = engine::loadTimeline(file);
    layout.root->run(layout.timeline);
    // Pausing follows run, so the timeline is already attached when it stops at frame 0.
    layout.timeline->pauseAt(0);
    return layout;
}
