#pragma once
// The pack's folders a file name is looked up in, after each asset root itself and in this order:
// the game names "mainPage.csb", which lives in "scenes/". The launch installs them; the tests,
// the pack's checks and the benchmarks find names exactly as the game does through this one table.
#include "engine/files/files.h"

inline constexpr const char* SearchFolders[] = {"Armature", "misc", "scenes", "sounds", "adLoading"};

inline void addSearchFolders(engine::Files& files) {
    for (const char* folder : SearchFolders) files.addSearchPath(folder);
}
