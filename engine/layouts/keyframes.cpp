/*
 * Reads keyframe tracks from JSON and sets a node's property from them at a given frame. readTrack
 * checks the track, then each key, with readValue checking the value by the track's property, and
 * finally sorts the keys. Track::apply relies on that work: it expects at least one key, in
 * ascending frame order, and does not check for it. Problems go to the Reader, which keeps the
 * first one.
 */
#include "engine/layouts/keyframes.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/node.h"
#include "engine/nodes/sprite.h"

namespace engine::layouts {
namespace {

struct PropertyRow {
    Property property;
    const char* name;
};

// The properties a track can animate, by their names in the file.
constexpr PropertyRow Properties[] = {
    {Property::Position, "position"}, {Property::Scale, "scale"},     {Property::Rotation, "rotation"},
    {Property::Opacity, "opacity"},   {Property::Visible, "visible"}, {Property::Picture, "picture"},
};

// These lists end in nullptr because Reader::onlyMembers stops there. "comment" is accepted but
// not read.
constexpr const char* TrackMembers[] = {"path", "property", "keys", "comment", nullptr};
constexpr const char* KeyMembers[] = {"frame", "value", "ease", "comment", nullptr};

double cubicInOut(double t) {
    return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
}

// Fills only the Key field that `property` uses. On false the key may already hold the refused
// value.
bool readValue(Reader& r, Property property, json_t* value, Key& key, const std::string& what) {
    switch (property) {
    case Property::Position:
        return r.pairValue(value, key.value, what) && r.within(key.value, 2, MaxCoordinate, what);
    case Property::Scale:
        return r.pairOrNumberValue(value, key.value, what) && r.within(key.value, 2, MaxScale, what);
    case Property::Rotation:
    case Property::Opacity:
        if (!json_is_number(value)) {
            r.fail("", what + " must be a number");
            return false;
        }
        key.value[0] = json_number_value(value);
        if (!r.within(key.value, 1, MaxRotation, what)) return false;
        if (property == Property::Opacity && (key.value[0] < 0 || key.value[0] > 255)) {
            r.fail("", what + " must be 0..255");
            return false;
        }
        return true;
    case Property::Visible:
        if (!json_is_boolean(value)) {
            r.fail("", what + " must be true or false");
            return false;
        }
        key.on = json_is_true(value);
        return true;
    case Property::Picture:
        if (!json_is_string(value) || json_string_length(value) == 0) {
            r.fail("", what + " must be a picture file name");
            return false;
        }
        key.picture = json_string_value(value);
        return true;
    }
    return false;
}

}  // namespace

const char* propertyName(Property property) {
    for (const auto& row : Properties)
        if (row.property == property) return row.name;
    return "?";
}

// Appends to out.keys, and a failure partway leaves the earlier keys there, so `out` is usable
// only when this returns true.
bool readTrack(Reader& r, json_t* json, const std::string& where, Track& out) {
    if (!json_is_object(json)) {
        r.fail(where, "a track must be a JSON object");
        return false;
    }
    std::string property;
    r.onlyMembers(json, TrackMembers, where);
    r.text(json, "path", out.path, where);
    r.text(json, "property", property, where);
    // One check covers the reads above, as the reader does nothing more after its first problem.
    // An absent "path" leaves out.path as it was; an absent "property" matches no row below.
    if (!r.ok()) return false;
    const PropertyRow* row = nullptr;
    for (const auto& p : Properties)
        if (property == p.name) row = &p;
    if (!row) {
        r.fail(where, "\"property\" must be one of position, scale, rotation, opacity, visible, "
                      "picture (not \"" + property + "\")");
        return false;
    }
    out.property = row->property;

    json_t* keys = json_object_get(json, "keys");
    if (!json_is_array(keys) || json_array_size(keys) == 0) {
        r.fail(where, "\"keys\" must be a non-empty array");
        return false;
    }
    size_t index;
    json_t* keyJson;
    json_array_foreach(keys, index, keyJson) {
        std::string at = where + " key " + std::to_string(index);
        if (!json_is_object(keyJson)) {
            r.fail(at, "a key must be a JSON object");
            return false;
        }
        Key key;
        r.onlyMembers(keyJson, KeyMembers, at);
        // The reader takes an absent member as no error and keeps the default, so "frame" and
        // "value" need their own tests.
        if (r.ok() && !json_object_get(keyJson, "frame")) r.fail(at, "no \"frame\"");
        r.integer(keyJson, "frame", key.frame, at);
        r.flag(keyJson, "ease", key.ease, at);
        json_t* value = json_object_get(keyJson, "value");
        if (r.ok() && !value) r.fail(at, "no \"value\"");
        if (!r.ok() || !readValue(r, out.property, value, key, at + ": \"value\"")) return false;
        out.keys.push_back(key);
    }
    // Stable, so keys on the same frame stay in file order; apply() then interpolates towards the
    // first of them and jumps to the last when the frame is reached.
    std::stable_sort(out.keys.begin(), out.keys.end(),
                     [](const Key& a, const Key& b) { return a.frame < b.frame; });
    return true;
}

bool Track::hasKeyIn(long long from, long long to) const {
    for (const auto& key : keys)
        if (key.frame >= from && key.frame <= to) return true;
    return false;
}

void Track::apply(long long frame, Node* node) const {
    // The key in force at `frame` and the one after it (the same key outside the keys' span).
    size_t k = 0;
    while (k + 1 < keys.size() && keys[k + 1].frame <= frame) ++k;
    const Key& a = keys[k];
    // Before the first key and from the last one on, `b` is `a`, so t is 0 and the value holds
    // still.
    const Key& b = (frame > a.frame && k + 1 < keys.size()) ? keys[k + 1] : a;
    double t = b.frame > a.frame ? double(frame - a.frame) / double(b.frame - a.frame) : 0;
    // Keys at 10 and 30 with values 0 and 100, at frame 15: t is 5 / 20 = 0.25, or 0.0625 with
    // ease, so mix gives 25 or 6.25.
    if (a.ease) t = cubicInOut(t);
    auto mix = [&](int i) { return a.value[i] + (b.value[i] - a.value[i]) * t; };

    switch (property) {
    case Property::Position:
        node->setPosition(float(mix(0)), float(mix(1)));
        break;
    case Property::Scale:
        node->setScale(float(mix(0)), float(mix(1)));
        break;
    case Property::Rotation:
        node->setRotation(float(mix(0)));
        break;
    case Property::Opacity:
        // Clamped before rounding because the cast to uint8_t would wrap a value outside 0..255.
        node->setOpacity(uint8_t(std::lround(std::clamp(mix(0), 0.0, 255.0))));
        break;
    case Property::Visible:
        node->setVisible(a.on);
        break;
    case Property::Picture: {
        // Bound only to sprites (checked when the timeline binds).
        auto* sprite = static_cast<Sprite*>(node);
        if (sprite->picture() != a.picture) sprite->setPictureQuietly(a.picture);
        break;
    }
    }
}

}  // namespace engine::layouts
