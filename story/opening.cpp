/*
 * Turns a table of absolute start times into the relative delays that the scene's step sequence
 * takes, and queues the whole opening at once.
 */
#include "story/opening.h"

#include <utility>
#include <vector>

#include "engine/layouts/layout.h"
#include "story/story_scene.h"

namespace story {

void playOpening(StoryScene& scene, const OpeningStep* steps, size_t count, engine::Timeline* main,
                 engine::Timeline* girl, std::function<void()> firstTask) {
    std::vector<std::pair<double, StoryScene::Step>> sequence;
    double previous = 0;
    for (size_t i = 0; i < count; ++i) {
        const OpeningStep& row = steps[i];
        const bool last = i + 1 == count;
        StoryScene* layer = &scene;
        // Rows at 1.0 and 3.5 s give delays of 1.0 and 2.5 s, so rows must be in time order. The
        // row is copied, but its strings must outlive the sequence.
        sequence.push_back({row.at - previous, [layer, row, main, girl, last, firstTask] {
                                if (row.girlIdles) girl->play("ani0", true);
                                if (*row.sound) layer->playEffect(row.sound, false);
                                if (last && firstTask) firstTask();
                                main->play(row.animation, row.loop);
                            }});
        previous = row.at;
    }
    scene.after(std::move(sequence));
}

}  // namespace story
