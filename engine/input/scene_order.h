#pragma once
// The order in which the renderer draws a tree, which is also the order touches are offered in,
// reversed: the node drawn last is on top.
#include <vector>

namespace engine {

class Node;

// Every node under `root` (root included) in drawing order: ascending global z-order, ties in
// tree order. Tree order draws children with z < 0, then the node itself, then the other
// children; siblings sorted by z with ties in the order they were added.
std::vector<const Node*> drawOrder(const Node* root);

}  // namespace engine
