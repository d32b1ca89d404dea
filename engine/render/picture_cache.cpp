#include "engine/render/picture_cache.h"

#include "engine/textures/textures.h"

namespace engine {

PictureCache::Entry& PictureCache::entry(Texture& texture) {
    Entry& found = entries_[&texture];
    // A picture freed since lay at this address: what was kept belongs to it, not to this one.
    // (A texture no shared pointer holds has no weak one either: its runs are made afresh.)
    std::shared_ptr<const Texture> alive = found.texture.lock();
    if (alive.get() != &texture) found = Entry{.texture = texture.weak_from_this(), .runs = nullptr};
    return found;
}

const PictureRuns& PictureCache::runs(Texture& texture) {
    Entry& kept = entry(texture);
    if (!kept.runs) kept.runs = std::make_unique<PictureRuns>(texture.pixels());
    return *kept.runs;
}

void PictureCache::sweep() { std::erase_if(entries_, [](const auto& item) { return item.second.texture.expired(); }); }

}  // namespace engine
