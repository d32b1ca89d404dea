/*
 * Copies the node tree into a jansson tree by recursion, then prints that as text. Each setter
 * ending in _new takes over the value it is given, so releasing the root frees everything.
 */
#include "desktop/tree_dump.h"

#include <jansson.h>

#include <cstdlib>

#include "desktop/output_file.h"
#include "engine/nodes/node.h"
#include "engine/nodes/sprite.h"

namespace desktop {

namespace {

// A NaN or infinite number makes no pair, and the setter then leaves that key out of the node.
json_t* pair(float x, float y) { return json_pack("[f, f]", double(x), double(y)); }

json_t* nodeJson(engine::Node* node) {
    json_t* object = json_object();
    // json_string refuses text that is not valid UTF-8, so such a node has no "name" key.
    json_object_set_new(object, "name", json_string(node->name().c_str()));
    json_object_set_new(object, "type", json_string(node->kind()));
    json_object_set_new(object, "visible", json_boolean(node->visible()));
    json_object_set_new(object, "opacity", json_integer(node->opacity()));
    json_object_set_new(object, "position", pair(node->position().x, node->position().y));
    json_object_set_new(object, "scale", pair(node->scaleX(), node->scaleY()));
    json_object_set_new(object, "rotation", json_real(node->rotation()));
    json_object_set_new(object, "z", json_integer(node->z()));
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node))
        json_object_set_new(object, "picture", json_string(sprite->picture().c_str()));
    json_t* children = json_array();
    // Recursion goes as deep as the node tree does.
    for (engine::Node* child : node->children()) json_array_append_new(children, nodeJson(child));
    json_object_set_new(object, "children", children);
    return object;
}

}  // namespace

std::string dumpTree(engine::Node* root) {
    // This answer has no line end, unlike a printed tree.
    if (!root) return "null";
    json_t* tree = nodeJson(root);
    // Seven digits give back every float exactly enough to read (320, 0.5, 1234.567).
    char* text = json_dumps(tree, JSON_INDENT(1) | JSON_PRESERVE_ORDER | JSON_REAL_PRECISION(7));
    json_decref(tree);
    std::string out = text ? text : "null";
    // json_dumps hands over a malloc'd buffer, or null on failure, which free accepts.
    std::free(text);
    return out + "\n";
}

bool writeDump(engine::Node* root, const std::string& path, std::string& why) {
    return writeTextFile(path, dumpTree(root), why);
}

}  // namespace desktop
