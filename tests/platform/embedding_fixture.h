#pragma once
// Games made through the embedding API alone, as a host makes them, and what they write to
// standard error.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/bobbinfair.h"

namespace embedding {

// A game on the source tree's packs, its store in memory (no writable folder), errors printed.
inline bobbinfair_game* makeGame(int width = 320, int height = 480, const char* writable = nullptr) {
    bobbinfair_settings settings{};
    settings.struct_size = sizeof settings;
    settings.writable_dir = writable;
    settings.width = width;
    settings.height = height;
    return bobbinfair_create(&settings);
}

template <typename Body>
std::string stderrOf(Body body) {
    ::testing::internal::CaptureStderr();
    body();
    return ::testing::internal::GetCapturedStderr();
}

inline size_t lines(const std::string& text) { return size_t(std::count(text.begin(), text.end(), '\n')); }

}  // namespace embedding
