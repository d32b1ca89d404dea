#pragma once
// Scene: the root the stage runs. Layer: the base of every screen, a full-screen node.
#include <string>

#include "engine/nodes/node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* make();  // a plain scene (design-sized, no physics)
    const char* kind() const override { return "scene"; }

protected:
    Scene();
};

class Layer : public Node {
public:
    static Layer* make();
    const char* kind() const override { return "layer"; }
    // The screen's class name, reported in the trace when its scene runs ("MainMenu").
    virtual const char* className() const { return "Layer"; }

protected:
    Layer();  // content size is the design size, anchor (0.5, 0.5) ignored: positioned at (0, 0)
};

// The screen a scene shows: its first layer child; null for a scene without one, or no scene.
Layer* screenLayer(const Node* scene);
// That screen's class name ("MainMenu"), "" when there is none.
std::string screenName(const Node* scene);

}  // namespace engine
