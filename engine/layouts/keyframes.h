#pragma once
// Keyframe tracks of a layout timeline: one property of one node path, sampled at layout frames.
#include <string>
#include <vector>

#include "engine/layouts/layout_document.h"

namespace engine {
class Node;
}

namespace engine::layouts {

enum class Property { Position, Scale, Rotation, Opacity, Visible, Picture };

struct Key {
    long long frame = 0;
    double value[2] = {0, 0};   // position and scale use both, rotation and opacity the first
    bool on = true;             // visible
    std::string picture;        // picture
    bool ease = false;          // cubic in-out from this key to the next
};

struct Track {
    std::string path;           // relative to the node the timeline runs on; "" is that node
    Property property = Property::Position;
    std::vector<Key> keys;      // sorted by frame, at least one

    bool hasKeyIn(long long from, long long to) const;
    // Sets the property to its value at `frame`: interpolated between the keys around it (steps for
    // visible and picture), clamped to the first or last key outside them.
    void apply(long long frame, Node* node) const;
};

const char* propertyName(Property property);

// Reads one member of "tracks"; false (with the reader's problem set) when it is malformed.
bool readTrack(Reader& reader, json_t* json, const std::string& where, Track& out);

}  // namespace engine::layouts
