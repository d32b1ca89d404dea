#pragma once
// What a renderer keeps of each picture it has drawn, for as long as that picture lives: its runs
// (render/picture_runs.h), worked out on the picture's first draw. The cache holds a picture only
// weakly: a picture freed since is forgotten at the next sweep, and a new picture made where a
// freed one lay is never taken for it. Internal to render/.
#include <memory>
#include <unordered_map>

#include "engine/render/picture_runs.h"

namespace engine {

class Texture;

class PictureCache {
public:
    const PictureRuns& runs(Texture& texture);   // made on the first call for this picture
    void sweep();                                // forgets the pictures freed since
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Texture> texture;
        std::unique_ptr<PictureRuns> runs;
    };
    Entry& entry(Texture& texture);
    std::unordered_map<const Texture*, Entry> entries_;
};

}  // namespace engine
