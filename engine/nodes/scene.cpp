#include "engine/nodes/scene.h"

#include "engine/stage/view.h"

namespace engine {

namespace {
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

}  // namespace engine
