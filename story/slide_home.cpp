/*
 * Slides a dropped node home and runs a follow-up after the same number of seconds, provided the
 * catch count copied at the release has not changed by then.
 */
#include "story/slide_home.h"

#include <utility>

#include "engine/actions/action.h"
#include "engine/nodes/node.h"
#include "story/story_scene.h"

namespace story {

void SlideHome::caught(engine::Node* thing) {
    thing->stopActions();
    ++catches_;
}

void SlideHome::send(StoryScene& scene, engine::Node* thing, engine::Point home, double seconds,
                     std::function<void()> settled) {
    thing->run(engine::glideTo(seconds, home));
    // Released with catches_ at 1, the late step holds 1; a new catch makes it 2, and settled is
    // skipped.
    const int catches = catches_;
    scene.after({{seconds, [this, catches, settled = std::move(settled)] {
                      if (catches == catches_) settled();
                  }}});
}

}  // namespace story
