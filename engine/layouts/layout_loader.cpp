// Building a node tree from a layout document (format: assets/README.md).
#include <string>
#include <vector>

#include "engine/layouts/layout.h"
#include "engine/layouts/layout_document.h"
#include "engine/nodes/emitter.h"
#include "engine/nodes/node.h"
#include "engine/nodes/node_context.h"
#include "engine/nodes/sprite.h"
#include "engine/textures/textures.h"

namespace engine {
namespace {

using layouts::Reader;

// Deeper trees than this are certainly a broken or hostile file, not an artist's layout; the limit
// keeps the recursive build (and every later recursive walk) far from the stack's end.
constexpr int MaxDepth = 100;

// The timeline's members are listed although only "root" is built here, because both are read from
// the same document and would otherwise be reported as unknown.
constexpr const char* DocumentMembers[] = {"frameRate", "root", "animations", "tracks", "comment",
                                           nullptr};
// A new node property has to be added here as well as in read, or every layout using it is
// refused.
constexpr const char* NodeMembers[] = {"name",     "type",    "picture", "file",   "position",
                                       "anchor",   "size",    "scale",   "rotation", "opacity",
                                       "visible",  "z",       "globalZ", "children", "comment",
                                       nullptr};

// The initial values are what a node gets for members its JSON leaves out. Opacity and z are wide
// because Reader::integer writes a long long; apply narrows them once read has checked their
// ranges.
struct NodeFields {
    std::string name, type = "node", picture, file;
    double position[2] = {0, 0}, anchor[2] = {0, 0}, size[2] = {0, 0}, scale[2] = {1, 1};
    double rotation = 0, globalZ = 0;
    long long opacity = 255, z = 0;
    bool visible = true;
    // These tell an absent member from one written as [0, 0]: without it, apply leaves the node's
    // own anchor or size alone.
    bool hasAnchor = false, hasSize = false;
};

// Builds the tree recursively with one Reader for all levels, so the first problem anywhere ends
// the whole build. A failed check stores its message in the reader and returns null, which each
// level passes up.
class Builder {
public:
    Reader reader;

    Node* build(json_t* json, const std::string& where, int depth) {
        // The root is built at depth 1, so 100 levels are accepted and a node at depth 101 fails.
        if (depth > MaxDepth) {
            reader.fail(where, "nodes nested deeper than " + std::to_string(MaxDepth) + " levels");
            return nullptr;
        }
        if (!json_is_object(json)) {
            reader.fail(where, "a node must be a JSON object");
            return nullptr;
        }
        NodeFields fields;
        if (!read(json, fields, where)) return nullptr;
        Node* node = make(fields, where);
        if (!node) return nullptr;
        apply(fields, node);

        json_t* children = json_object_get(json, "children");
        if (!children) return node;
        if (!json_is_array(children)) {
            reader.fail(where, "\"children\" must be an array of nodes");
            return nullptr;
        }
        size_t index;
        json_t* child;
        json_array_foreach(children, index, child) {
            // The path grows by one label per level, so a message can point at root/hero/#2.
            Node* built = build(child, where + "/" + childLabel(child, index), depth + 1);
            if (!built) return nullptr;
            // The child's z is already set here, since its own build ran apply before returning.
            node->add(built, built->z());
        }
        return node;
    }

private:
    // A child without a usable name is labelled by its index from zero, so the third one is "#2".
    // This runs before the child is known to be an object; the lookup then finds nothing and the
    // index is used.
    static std::string childLabel(json_t* child, size_t index) {
        json_t* name = json_object_get(child, "name");
        if (json_is_string(name) && json_string_length(name) > 0) return json_string_value(name);
        return "#" + std::to_string(index);
    }

    bool read(json_t* json, NodeFields& s, const std::string& where) {
        Reader& r = reader;
        // The reads need no check in between: after the first problem the later ones do nothing,
        // and the single ok() below catches it.
        r.onlyMembers(json, NodeMembers, where);
        r.text(json, "name", s.name, where);
        r.text(json, "type", s.type, where);
        r.text(json, "picture", s.picture, where);
        r.text(json, "file", s.file, where);
        r.pair(json, "position", s.position, where);
        // Only presence is noted here; the read that follows checks the form of the value.
        s.hasAnchor = json_object_get(json, "anchor") != nullptr;
        r.pair(json, "anchor", s.anchor, where);
        s.hasSize = json_object_get(json, "size") != nullptr;
        r.pair(json, "size", s.size, where);
        if (json_t* scale = json_object_get(json, "scale"))
            r.pairOrNumberValue(scale, s.scale, where + ": \"scale\"");
        r.number(json, "rotation", s.rotation, where);
        r.integer(json, "opacity", s.opacity, where);
        r.flag(json, "visible", s.visible, where);
        r.integer(json, "z", s.z, where);
        r.number(json, "globalZ", s.globalZ, where);
        if (!r.ok()) return false;
        const std::string at = where + ": ";
        r.within(s.position, 2, layouts::MaxCoordinate, at + "\"position\"");
        r.within(s.size, 2, layouts::MaxCoordinate, at + "\"size\"");
        r.within(s.anchor, 2, layouts::MaxScale, at + "\"anchor\"");
        r.within(s.scale, 2, layouts::MaxScale, at + "\"scale\"");
        r.within(&s.rotation, 1, layouts::MaxRotation, at + "\"rotation\"");
        r.within(&s.globalZ, 1, layouts::MaxCoordinate, at + "\"globalZ\"");
        if (!s.file.empty()) r.assetName(s.file, at + "\"file\"");
        if (!r.ok()) return false;
        // This must hold before apply narrows the value to eight bits, where 256 would turn into
        // 0.
        if (s.opacity < 0 || s.opacity > 255) r.fail(where, "\"opacity\" must be 0..255");
        if (s.z < -1000000 || s.z > 1000000) r.fail(where, "\"z\" is out of range");
        if (s.type == "sprite" && s.picture.empty()) r.fail(where, "a sprite needs a \"picture\"");
        // An unknown type that also has a picture is reported here, for the picture; with neither
        // picture nor file it passes and is refused in make. An empty picture or file counts as
        // not given.
        if (s.type != "sprite" && !s.picture.empty())
            r.fail(where, "\"picture\" belongs to sprites only");
        if (s.type == "particles" && s.file.empty())
            r.fail(where, "a particle system needs a \"file\"");
        if (s.type != "particles" && !s.file.empty())
            r.fail(where, "\"file\" belongs to particle systems only");
        return r.ok();
    }

    Node* make(const NodeFields& s, const std::string& where) {
        if (s.type == "node") return Node::make();
        if (s.type == "sprite") return Sprite::make(s.picture);
        if (s.type == "particles") return Emitter::make(s.file);
        reader.fail(where, "unknown node type \"" + s.type + "\" (node, sprite or particles)");
        return nullptr;
    }

    // Expects fields that read has accepted, since the casts rely on its limits.
    static void apply(const NodeFields& s, Node* node) {
        node->setName(s.name);
        node->setPosition(float(s.position[0]), float(s.position[1]));
        if (s.hasAnchor) node->setAnchor(Point(float(s.anchor[0]), float(s.anchor[1])));
        if (s.hasSize) node->setSize(Extent(float(s.size[0]), float(s.size[1])));
        node->setScale(float(s.scale[0]), float(s.scale[1]));
        node->setRotation(float(s.rotation));
        node->setOpacity(uint8_t(s.opacity));
        node->setVisible(s.visible);
        node->setZ(int(s.z));
        node->setGlobalZ(float(s.globalZ));
    }
};

// Every picture the tree names, so they can be decoded together before the nodes are built. The
// builder checks the tree afterwards; this only gathers names.
void collectPictures(json_t* json, int depth, std::vector<std::string>& pictures) {
    // Runs ahead of the builder's checks, so it must cope with a tree of any shape: whatever is
    // not an object is skipped, and the depth limit matches the builder's.
    if (depth > MaxDepth || !json_is_object(json)) return;
    json_t* picture = json_object_get(json, "picture");
    if (json_is_string(picture)) pictures.emplace_back(json_string_value(picture), json_string_length(picture));
    size_t index;
    json_t* child;
    // A missing "children", or one that is not an array, gives no iterations. A picture used by
    // several nodes is listed once for each of them.
    json_array_foreach(json_object_get(json, "children"), index, child) collectPictures(child, depth + 1, pictures);
}

// What a broken layout hands back: an empty node that any lookup below can safely fail on.
Node* standIn(const std::string& file) {
    Node* node = makeStandIn<Node>();
    node->setSourceFile(file);
    return node;
}

}  // namespace

// Returns a node on either kind of failure, with one error line: readDocument has already reported
// a file it could not read or parse, while a problem found in the tree is reported below.
Node* loadLayout(const std::string& file) {
    NodeContext& context = nodeContext();
    json_t* document = layouts::readDocument(context.files, context.trace, file);
    if (!document) return standIn(file);

    Builder builder;
    builder.reader.onlyMembers(document, DocumentMembers, "");
    json_t* rootJson = json_object_get(document, "root");
    Node* root = nullptr;
    // The ok() test keeps an unknown top-level member as the reported problem, even if "root" is
    // missing as well.
    if (builder.reader.ok() && !rootJson) builder.reader.fail("", "no \"root\" node");
    if (builder.reader.ok()) {
        std::vector<std::string> pictures;
        collectPictures(rootJson, 1, pictures);
        context.textures.preload(pictures);
        root = builder.build(rootJson, "root", 1);
    }
    // The document is released only after the build, which reads from it throughout. The nodes are
    // made from copied strings and numbers, so the tree does not need it afterwards. An early
    // return added above would have to release it too.
    json_decref(document);

    // Covers both a build that failed and one never started because the top level was wrong.
    if (!root) {
        // A partly built tree is still owned by the release pool and goes with it.
        layouts::reportProblem(context.trace, file, builder.reader.problem());
        return standIn(file);
    }
    root->setSourceFile(file);
    return root;
}

}  // namespace engine
