#pragma once
// The story scenes' random voices: one of `count` numbered clips of a folder, drawn uniformly.
#include <string>

namespace story {

// `folder` + n + ".mp3", with n drawn uniformly from 0 to count - 1.
std::string randomClip(const std::string& folder, int count);

}  // namespace story
