#pragma once
// Finding a node by its path of names ("a/b/c"), as a script step or a test points at it, and
// where it is on screen.
#include <string>

#include "engine/core/geometry.h"

namespace engine {
class Node;
}

namespace engine {

// "a/b/c": the first name is searched breadth-first from `scene` (the scene itself included), each
// further name among the children of the one before. A first name ending in ".csb" stands for the
// root node of a tree loaded from that layout file. Null when any name is not found.
Node* findTarget(Node* scene, const std::string& path);

// The centre of the node's bounding box, in the scene's design points.
Point centreOnScreen(Node* node);

}  // namespace engine
