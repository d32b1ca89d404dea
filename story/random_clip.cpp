#include "story/random_clip.h"

#include <random>

namespace story {

std::string randomClip(const std::string& folder, int count) {
    static std::mt19937 draw{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, count - 1);
    return folder + std::to_string(pick(draw)) + ".mp3";
}

}  // namespace story
