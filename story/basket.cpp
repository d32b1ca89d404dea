// Items dragged into a container, one row of names per container.
#include "story/basket.h"

#include <algorithm>
#include <string>

#include "engine/actions/action.h"
#include "engine/layouts/layout.h"
#include "engine/nodes/sprite.h"
#include "story/random_clip.h"
#include "story/rub_tool.h"
#include "story/story_scene.h"

namespace story {

namespace {
const int LandingVoices = 6;  // "sounds/scene1/0.mp3" .. "5.mp3"
}  // namespace

const double Basket::LandingCueSeconds = 1.0;

// The row is kept by address and must outlive the basket. Its count may not exceed MaxItems; slots
// past the count stay null, which is why the loops stop there.
Basket::Basket(StoryScene& scene, const BasketRow& row, engine::Node* parent, engine::Timeline* timeline,
               std::function<void()> filled)
    : scene_(&scene), row_(&row), parent_(parent), timeline_(timeline), filled_(std::move(filled)) {
    for (int i = 0; i < row.count; ++i)
        items_[static_cast<size_t>(i)] = parent->child(row.itemPrefix + std::to_string(i));
    container_ = parent->child(row.container);
    shown_ = engine::as<engine::Sprite>(parent->child(row.shown));
}

void Basket::arm() {
    for (int i = 0; i < row_->count; ++i) ready[static_cast<size_t>(i)] = true;
}

bool Basket::anyReady() const {
    // With five items only ready[0] to ready[4] are looked at; a default-made basket has no row
    // and gives false.
    return std::any_of(ready.begin(), ready.begin() + (row_ ? row_->count : 0), [](bool r) { return r; });
}

// The layer's point in the items' parent space: the same point while the parent rests at the
// layer's origin, unscaled.
engine::Point Basket::inParentSpace(engine::Point layerPoint) const {
    return parent_->toLocal(scene_->toWorld(layerPoint));
}

void Basket::pickUp(engine::Point layerPoint) {
    if (!row_) return;
    const engine::Point p = inParentSpace(layerPoint);
    for (int i = 0; i < row_->count; ++i) {
        const size_t k = static_cast<size_t>(i);
        if (!ready[k] || !items_[k]->bounds().contains(p)) continue;
        // An item caught on its way home must leave its slide, or the slide would pull against the
        // drag.
        slides_[k].caught(items_[k]);
        scene_->playEffect("sounds/selection.mp3", false);
        held[k] = true;
        // The hint rests while an item is in the hand; blinkWhileWaiting brings it back after a
        // landing or a slide home.
        timeline_->pause();
    }
}

void Basket::drag(engine::Point layerPoint) {
    if (!row_) return;
    const engine::Point p = inParentSpace(layerPoint);
    for (int i = 0; i < row_->count; ++i) {
        const size_t k = static_cast<size_t>(i);
        if (!held[k]) continue;
        items_[k]->setPosition(p);
        if (!worldBox(items_[k]).intersects(worldBox(container_))) continue;
        land(i);
        // With five items the fifth landing clears the last ready flag and filled_ runs. The latch
        // then keeps a later arm from triggering it again unless it is set anew.
        if (!anyReady() && latch) {
            latch = false;
            if (filled_) filled_();
        }
    }
}

void Basket::land(int i) {
    const size_t k = static_cast<size_t>(i);
    scene_->playEffect("sounds/item-dragged.mp3", false);
    // Both flags go before drag asks anyReady: the item stops following the finger and no longer
    // counts as waiting.
    held[k] = false;
    ready[k] = false;
    items_[k]->setOpacity(0);
    items_[k]->setScale(0);
    timeline_->play(row_->landing, false);
    shown_->setPicture(row_->picturePrefix + std::to_string(i) + ".png");
    // The callback holds this basket's address for a second, so the basket must stay in place
    // until then.
    scene_->after({{LandingCueSeconds, [this] {
                        scene_->playEffect(randomClip("sounds/scene1/", LandingVoices), false);
                        scene_->completionCue();
                        blinkWhileWaiting();
                    }}});
}

// Once the container is full its timeline plays what takes it away; a late blink would cut that.
void Basket::blinkWhileWaiting() {
    // Asked when the delay or slide is over, since the last item may have landed in the meantime.
    if (anyReady()) timeline_->play(row_->blink, true);
}

// Items that landed during the drag are no longer held, so only those still in the hand slide
// home.
void Basket::release() {
    if (!row_) return;
    for (int i = 0; i < row_->count; ++i) {
        const size_t k = static_cast<size_t>(i);
        if (!held[k]) continue;
        held[k] = false;
        scene_->stopAllEffect();
        scene_->playEffect("sounds/pop_up_close.mp3", false);
        slides_[k].send(*scene_, items_[k], row_->homes[k], [this] { blinkWhileWaiting(); });
    }
}

}  // namespace story
