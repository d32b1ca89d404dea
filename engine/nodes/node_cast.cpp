// Inert stand-ins, one per kind, handed out where a lookup or a downcast failed so the caller can
// go on: they are never part of a running tree, so their actions and listeners never fire.
#include "engine/nodes/emitter.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/progress_bar.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"
#include "engine/stage/stage.h"
#include "engine/trace/trace.h"

namespace engine {

namespace {
struct InertScene : Scene {};
struct InertLayer : Layer {};
struct InertSprite : Sprite {};
struct InertEmitter : Emitter {};  // a file-less emitter: nothing to emit
}  // namespace

template <> Node* makeStandIn<Node>() {
    auto* node = Node::make();
    static_cast<Node*>(node)->markStandIn();
    return node;
}
template <> Scene* makeStandIn<Scene>() {
    auto* node = makeLater<InertScene>();
    static_cast<Node*>(node)->markStandIn();
    return node;
}
template <> Layer* makeStandIn<Layer>() {
    auto* node = makeLater<InertLayer>();
    static_cast<Node*>(node)->markStandIn();
    return node;
}
template <> Sprite* makeStandIn<Sprite>() {
    auto* node = makeLater<InertSprite>();
    static_cast<Node*>(node)->markStandIn();
    return node;
}
template <> ImageButton* makeStandIn<ImageButton>() {
    auto* node = ImageButton::make("", "", nullptr);
    static_cast<Node*>(node)->markStandIn();
    return node;
}
template <> Menu* makeStandIn<Menu>() {
    auto* node = Menu::make({});
    static_cast<Node*>(node)->markStandIn();
    return node;
}
template <> Emitter* makeStandIn<Emitter>() {
    auto* node = makeLater<InertEmitter>();
    static_cast<Node*>(node)->markStandIn();
    return node;
}
template <> ProgressBar* makeStandIn<ProgressBar>() {
    auto* node = ProgressBar::make(makeStandIn<Sprite>());
    static_cast<Node*>(node)->markStandIn();
    return node;
}

void reportWrongKind(Node* node, Node* standIn) {
    NodeContext& context = nodeContext();
    // A stand-in from a failed lookup was reported there already.
    if (node && !node->isStandIn())
        context.trace.error("node \"" + node->pathName() + "\" is a " + node->kind() + ", not a " +
                          standIn->kind());
    else if (!node)
        context.trace.error(std::string("no node where a ") + standIn->kind() + " was expected");
    if (node)
        node->keepStandIn(standIn);
    else
        context.stage.keep(standIn);
}

}  // namespace engine
