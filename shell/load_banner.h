#pragma once
// First link of every screen's base chain: room for the banner ad.
//
// A reported banner squeezes a layer vertically towards its bottom edge so that a strip as high as
// the banner stays free at the top, where the host shows it. Screens undo it by setting their
// vertical scale back to 1 when entered.
#include "engine/nodes/scene.h"

class loadBanner : public engine::Layer {
public:
    ~loadBanner() override;

    void setSceneScale(engine::Node* layer);  // squeeze if a banner is loaded, else maybe ask for one
    void setScale();                          // ask the host for a banner
    using engine::Node::setScale;             // the node's own scale setters stay visible
    void returnFromBanner(engine::Node* node, void* data);  // registry entry only; never called

protected:
    loadBanner() = default;
    engine::Node* bannerTarget_ = nullptr;    // not owned, never dereferenced
};
