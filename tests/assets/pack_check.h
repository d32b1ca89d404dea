#pragma once
// Checks an asset pack against itself and its manifests: every layout and particle file parses,
// every manifest line names something the pack has. Each problem is one line of text, prefixed
// with the file (and line) it is about.
#include <jansson.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Context;
class Files;
}

namespace pack_check {

struct Pack {
    std::string source;      // the checked-in folder: scenes/, particles/, manifest/
    std::string generated;   // the generator's output, the second asset root
};

std::vector<std::string> check(const Pack& pack);

// A quiet engine that finds names in the pack as the game does, writing into `writableDir`.
std::unique_ptr<engine::Context> contextFor(const Pack& pack, const std::string& writableDir);

// A JSON file of the pack read as the game reads it, through the asset search; null when it is
// not there or does not parse.
json_t* readJson(const engine::Files& files, const std::string& name);

}  // namespace pack_check
