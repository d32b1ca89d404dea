#pragma once
// The timed opening of story scenes 1 and 2, once the entering transition has finished: a few
// rows of sounds and main-timeline animations, the last of which makes the first task ready.
#include <cstddef>
#include <functional>

namespace engine {
class Timeline;
}

class StoryScene;

namespace story {

struct OpeningStep {
    double at;              // seconds after the transition
    bool girlIdles;         // the girl's timeline first plays "ani0" looped
    const char* sound;      // "" for none
    const char* animation;  // on the main timeline
    bool loop;
};

// Queues the rows as one sequence on the scene's layer. `firstTask` runs in the last row, after
// its sound and before its animation. `girl` may be null when no row makes the girl idle.
void playOpening(StoryScene& scene, const OpeningStep* steps, size_t count, engine::Timeline* main,
                 engine::Timeline* girl, std::function<void()> firstTask);

}  // namespace story
