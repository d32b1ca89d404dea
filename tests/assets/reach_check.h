#pragma once
// Checks that a child can reach what the layouts ask her to use: a hint hand points at its tool
// from beside it and never covers the tool's centre, frame by frame through its hint, stays whole
// on the screen while it shows, and starts clear of the things it does not mean; every tool she
// picks up and drags is at least 44 design points on its shorter side. Each problem is one line of
// text, prefixed with the layout it is about.
#include <string>
#include <vector>

#include "tests/assets/pack_check.h"

namespace pack_check {

// A hint animation: the hand of `layout` (a node path) and the tools it points at.
struct Hint {
    std::string layout;
    std::string hand;
    std::string animation;
    std::vector<std::string> tools;
    std::vector<std::string> elsewhere = {};  // what the hand must not sit on where its hint starts
};

// Tools of `layout` a child picks up and drags.
struct Grab {
    std::string layout;
    std::vector<std::string> tools;
};

constexpr float SmallestGrab = 44;  // design points, the shorter side of a tool's box

// The game's hints and grabbed tools, layout by layout.
std::vector<Hint> gameHints();
std::vector<Grab> gameGrabs();

std::vector<std::string> checkReach(const Pack& pack, const std::vector<Hint>& hints, const std::vector<Grab>& grabs);

}  // namespace pack_check
