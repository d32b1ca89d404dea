#pragma once
// Checks an asset pack against itself and its manifests: every layout and particle file parses,
// every manifest line names something the pack has. Each problem is one line of text, prefixed
// with the file (and line) it is about.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Context;
}

namespace pack_check {

struct Pack {
    std::string source;      // the checked-in folder: scenes/, particles/, manifest/
    std::string generated;   // the generator's output, the second asset root
};

// The search folders the application installs at start, so names resolve as in the game.
extern const char* const SearchFolders[5];

std::vector<std::string> check(const Pack& pack);

// A quiet engine that finds names in the pack as the game does, writing into `writableDir`.
std::unique_ptr<engine::Context> contextFor(const Pack& pack, const std::string& writableDir);

}  // namespace pack_check
