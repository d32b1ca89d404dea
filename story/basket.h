#pragma once
// Things dragged into a container: scene 1's five items into the basket, scene 2's five items
// into its basket and seven tools into the tool box. What differs between the three is a
// `BasketRow` of names and home points; the scene says what happens once the last one is in.
//
// Every ready item under the finger is picked up by the same touch and all of them follow it. An
// item lands as soon as its box meets the container's; one dropped elsewhere slides home and
// stays ready, and one caught again on its way home stays in the hand. Node and timeline pointers are non-owning: the scene's tree holds them.
#include <array>
#include <functional>

#include "engine/core/geometry.h"
#include "toolkit/slide_home.h"

namespace engine {
class Node;
class Sprite;
class Timeline;
}  // namespace engine

class StoryScene;

namespace story {

struct BasketRow {
    const char* itemPrefix;     // item nodes: the prefix and the item's number ("item0")
    int count;                  // how many items
    const engine::Point* homes; // where a dropped item slides back, in its parent's coordinates
    const char* container;      // the node an item lands on ("basketFront")
    const char* landing;        // the animation played once at each landing ("basketW")
    const char* shown;          // the sprite that shows the landed item ("itemW")
    const char* picturePrefix;  // its picture: the prefix, the item's number and ".png"
    const char* blink;          // the looping hint over the items ("itemBlinking")
};

class Basket {
public:
    static constexpr int MaxItems = 7;
    static const double LandingCueSeconds;  // from a landing to its voice and blink

    Basket() = default;
    // `row` is a row of a static table. The nodes are children of `parent`, played on `timeline`;
    // `filled` runs once, after the landing that leaves no item ready.
    Basket(StoryScene& scene, const BasketRow& row, engine::Node* parent, engine::Timeline* timeline,
           std::function<void()> filled);

    void arm();                             // every item becomes ready
    void pickUp(engine::Point layerPoint);  // every ready item under the finger
    void drag(engine::Point layerPoint);    // held items follow; those on the container land
    void release();                         // held items slide home

    bool anyReady() const;
    engine::Node* item(int i) const { return items_[static_cast<size_t>(i)]; }

    std::array<bool, MaxItems> ready{};
    std::array<bool, MaxItems> held{};
    bool latch = true;                      // cleared by the landing that fills the container

private:
    engine::Point inParentSpace(engine::Point layerPoint) const;
    void land(int i);
    void blinkWhileWaiting();  // the hint over the items, unless none is left to drop

    StoryScene* scene_ = nullptr;
    const BasketRow* row_ = nullptr;
    engine::Node* parent_ = nullptr;
    engine::Timeline* timeline_ = nullptr;
    std::array<engine::Node*, MaxItems> items_{};
    std::array<SlideHome, MaxItems> slides_{};
    engine::Node* container_ = nullptr;
    engine::Sprite* shown_ = nullptr;
    std::function<void()> filled_;
};

}  // namespace story
