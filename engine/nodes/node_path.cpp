/*
 * Resolves a path in two phases: a breadth-first search of the tree for the first name, then one
 * findChild step for each further name. The first match is final: if a later name fails under it
 * the answer is null, even where another node of the same first name would have led to the end.
 */
#include "engine/nodes/node_path.h"

#include <vector>

#include "engine/nodes/node.h"

namespace engine {

namespace {

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The root of a layout tree: it carries the file name and its parent (if any) does not.
bool isLayoutRoot(engine::Node* node, const std::string& file) {
    return node->sourceFile() == file && (!node->parent() || node->parent()->sourceFile() != file);
}

bool matches(engine::Node* node, const std::string& first) {
    return endsWith(first, ".csb") ? isLayoutRoot(node, first) : node->name() == first;
}

}  // namespace

engine::Node* findTarget(engine::Node* scene, const std::string& path) {
    if (!scene || path.empty()) return nullptr;
    const size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    engine::Node* node = nullptr;
    std::vector<engine::Node*> queue{scene};
    for (size_t i = 0; i < queue.size() && !node; ++i) {
        if (matches(queue[i], first)) node = queue[i];
        for (engine::Node* child : queue[i]->children()) queue.push_back(child);
    }
    // Without a slash start lies past the end and the loop is skipped; for "a/" it equals the
    // size, 2, so an empty name is still looked up.
    size_t start = slash == std::string::npos ? path.size() + 1 : slash + 1;
    while (node && start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        node = node->findChild(path.substr(start, end - start));
        start = end + 1;
    }
    return node;
}

engine::Point centreOnScreen(engine::Node* node) {
    engine::Box box = node->bounds();
    engine::Point centre(box.x + box.width / 2, box.y + box.height / 2);
    return node->parent() ? node->parent()->toWorld(centre) : centre;
}

}  // namespace engine
