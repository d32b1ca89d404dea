#pragma once
// An overlay's layout placed the way the main menu's overlay and both exit dialogs place theirs:
// centred on a point, drawn at global z-order 20 as child z-order 0 of its owner, with its own
// timeline attached and paused at the first frame until an animation is played.
#include "engine/core/geometry.h"

namespace engine {
class Node;
class Timeline;
}  // namespace engine

struct OverlayLayout {
    engine::Node* root = nullptr;          // not owned: a child of the owner
    engine::Timeline* timeline = nullptr;  // not owned: held by the root
};

OverlayLayout addOverlayLayout(engine::Node* owner, const char* file, engine::Point centre, float scale = 1);
