#pragma once
// The node tree as JSON: each node an object with name, type, visible, opacity, position [x, y],
// scale [x, y], rotation, z, picture (sprites only) and children, in drawing order.
#include <string>

namespace engine {
class Node;
}

namespace desktop {

std::string dumpTree(engine::Node* root);   // "null" for no node
// Writes dumpTree(root) to `path` (parent folders made); false with the reason when it cannot.
bool writeDump(engine::Node* root, const std::string& path, std::string& why);

}  // namespace desktop
