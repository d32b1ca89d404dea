/*
 * Sets up the stage's root node and the base screen node, both sized to the view's design size.
 */
#include "engine/nodes/scene.h"

#include "engine/engine.h"

namespace engine {

namespace {
// Without a context there is no view to ask, so 640 by 960 is used.
Extent designSize() { return hasContext() ? get().view.design() : Extent(640, 960); }
}  // namespace

Scene::Scene() { setSize(designSize()); }

Scene* Scene::make() {
    Scene* scene = new Scene();
    scene->releaseLater();
    return scene;
}

Layer::Layer() { setSize(designSize()); }

Layer* Layer::make() {
    Layer* layer = new Layer();
    layer->releaseLater();
    return layer;
}

}  // namespace engine
