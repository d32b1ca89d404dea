/*
 * Picks a numbered clip; the folder must bring its own trailing slash.
 */
#include "story/random_clip.h"

#include "engine/engine.h"

namespace story {

std::string randomClip(const std::string& folder, int count) {
    return folder + std::to_string(engine::get().random.below(count)) + ".mp3";
}

}  // namespace story
