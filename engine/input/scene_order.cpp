#include "engine/input/scene_order.h"

#include <algorithm>

#include "engine/nodes/node.h"

namespace engine {

namespace {

void walk(const Node* node, std::vector<const Node*>& out) {
    const auto& children = node->children();  // already sorted by z, then insertion
    size_t i = 0;
    for (; i < children.size() && children[i]->z() < 0; ++i) walk(children[i], out);
    out.push_back(node);
    for (; i < children.size(); ++i) walk(children[i], out);
}

}  // namespace

std::vector<const Node*> drawOrder(const Node* root) {
    std::vector<const Node*> out;
    if (!root) return out;
    walk(root, out);
    // Most scenes never set a global z: the tree order is then the answer, without a sort.
    const float first = out.front()->globalZ();
    if (std::all_of(out.begin(), out.end(), [first](const Node* n) { return n->globalZ() == first; })) return out;
    std::stable_sort(out.begin(), out.end(),
                     [](const Node* a, const Node* b) { return a->globalZ() < b->globalZ(); });
    return out;
}

}  // namespace engine
