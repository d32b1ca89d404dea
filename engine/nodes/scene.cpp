/*
 * Builds scenes and layers at the design size, and finds the screen a scene shows among its direct
 * children only, so a layer nested deeper is not seen.
 */
#include "engine/nodes/scene.h"

#include "engine/stage/view.h"

namespace engine {

namespace {
// The fixed size serves nodes made while no context was current.
Extent designSize(const NodeContext* context) { return context ? context->view.design() : Extent(640, 960); }
}  // namespace

Scene::Scene() { setSize(designSize(context())); }

Scene* Scene::make() {
    Scene* scene = new Scene();
    scene->releaseLater();
    return scene;
}

Layer::Layer() { setSize(designSize(context())); }

Layer* Layer::make() {
    Layer* layer = new Layer();
    layer->releaseLater();
    return layer;
}

Layer* screenLayer(const Node* scene) {
    if (!scene) return nullptr;
    for (Node* child : scene->children())
        if (auto* layer = dynamic_cast<Layer*>(child)) return layer;
    return nullptr;
}

std::string screenName(const Node* scene) {
    const Layer* layer = screenLayer(scene);
    return layer ? layer->className() : "";
}

}  // namespace engine
