// A layout's timeline: named frame ranges over keyframe tracks, run on a node as an action.
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/layouts/keyframes.h"
#include "engine/layouts/layout.h"
#include "engine/layouts/layout_document.h"
#include "engine/nodes/node.h"
#include "engine/nodes/node_context.h"
#include "engine/nodes/sprite.h"
#include "engine/stage/stage.h"

namespace engine {
namespace {

constexpr const char* AnimationMembers[] = {"name", "from", "to", "comment", nullptr};

// Frames are counted in doubles; this absorbs the rounding of many dt * frameRate steps.
constexpr double FrameSlack = 1e-6;

}  // namespace

struct Timeline::Impl {
    struct Animation {
        std::string name;
        long long from = 0, to = 0;
    };
    // What the timeline shows: nothing yet, a frame range of an animation, or one frame of all.
    enum class Shows { Nothing, Animation, Frame };

    std::string file;
    double frameRate = 60;
    std::vector<Animation> animations;
    std::vector<layouts::Track> tracks;

    std::vector<Node*> bound;             // per track; null when its node is missing
    std::vector<Held<Node>> holds;        // the bound descendants (never the target: no cycle)
    bool isBound = false;
    std::vector<std::function<void()>> deferred;  // reports waiting for the node, until bound

    Shows shows = Shows::Nothing;
    int animation = -1;                   // index of the animation last played
    std::string currentName;
    std::vector<size_t> active;           // tracks with a key inside the animation's range
    bool loop = false, playing = false;
    double position = 0;                  // layout frame, fractional while playing
    // The stage frame of the last play or resume: like a newly run action, the animation starts
    // counting on the next frame, so a play from inside a frame does not skip its first frames.
    long startedOn = -1;

    NodeContext* context = nullptr;       // the one it was loaded in
    Node* target = nullptr;               // the node it runs on, once bound

    // Reports an event with the node the timeline runs on. Before it has one (it binds on its
    // first frame) the report waits for it, so the order of a timeline's events is kept.
    void report(const std::string& ev, std::vector<Field> extra) {
        auto send = [this, ev, extra]() {
            std::vector<Field> fields{Field::str("timeline", file),
                                      Field::str("node", target->pathName())};
            fields.insert(fields.end(), extra.begin(), extra.end());
            context->trace.report(ev, std::move(fields));
        };
        if (isBound)
            send();
        else
            deferred.push_back(send);
    }

    long long frame() const { return static_cast<long long>(std::floor(position + FrameSlack)); }

    const Animation* find(const std::string& name) const {
        for (const auto& a : animations)
            if (a.name == name) return &a;
        return nullptr;
    }

    void show() {
        if (!isBound) return;
        long long f = frame();
        if (shows == Shows::Animation) {
            for (size_t t : active)
                if (bound[t]) tracks[t].apply(f, bound[t]);
        } else if (shows == Shows::Frame) {
            for (size_t t = 0; t < tracks.size(); ++t)
                if (bound[t]) tracks[t].apply(f, bound[t]);
        }
    }
};

Timeline::Timeline() : impl_(std::make_unique<Impl>()) {}
Timeline::~Timeline() = default;

Timeline* Timeline::load(const std::string& file) {
    Timeline* timeline = new Timeline;
    timeline->releaseLater();
    Impl& m = *timeline->impl_;
    m.context = &nodeContext();
    m.file = file;
    json_t* document = layouts::readDocument(m.context->files, m.context->trace, file);
    if (!document) return timeline;

    layouts::Reader r;
    r.number(document, "frameRate", m.frameRate, "");
    if (r.ok() && !(m.frameRate > 0 && m.frameRate <= 1000))
        r.fail("", "\"frameRate\" must be above 0 and at most 1000");

    json_t* animations = json_object_get(document, "animations");
    if (r.ok() && animations && !json_is_array(animations))
        r.fail("", "\"animations\" must be an array");
    size_t index;
    json_t* json;
    json_array_foreach(animations, index, json) {
        std::string where = "animation " + std::to_string(index);
        if (!r.ok()) break;
        if (!json_is_object(json)) {
            r.fail(where, "an animation must be a JSON object");
            break;
        }
        Impl::Animation a;
        r.onlyMembers(json, AnimationMembers, where);
        r.text(json, "name", a.name, where);
        for (const char* member : {"name", "from", "to"})
            if (r.ok() && !json_object_get(json, member))
                r.fail(where, std::string("no \"") + member + "\"");
        r.integer(json, "from", a.from, where);
        r.integer(json, "to", a.to, where);
        if (r.ok() && a.to < a.from) r.fail(where, "\"to\" comes before \"from\"");
        if (r.ok() && m.find(a.name)) r.fail(where, "a second animation named \"" + a.name + "\"");
        if (r.ok()) m.animations.push_back(a);
    }

    json_t* tracks = json_object_get(document, "tracks");
    if (r.ok() && tracks && !json_is_array(tracks)) r.fail("", "\"tracks\" must be an array");
    json_array_foreach(tracks, index, json) {
        if (!r.ok()) break;
        layouts::Track track;
        if (layouts::readTrack(r, json, "track " + std::to_string(index), track))
            m.tracks.push_back(std::move(track));
    }
    json_decref(document);

    if (!r.ok()) {
        // Half a timeline would play some tracks and not others: give an empty one instead.
        layouts::reportProblem(m.context->trace, file, r.problem());
        m.animations.clear();
        m.tracks.clear();
        m.frameRate = 60;
    }
    return timeline;
}

void Timeline::begin(Node* target) {
    Action::begin(target);
    Impl& m = *impl_;
    if (m.isBound && m.target == target) return;  // bound when it was run on the node
    m.bound.assign(m.tracks.size(), nullptr);
    m.holds.clear();
    for (size_t t = 0; t < m.tracks.size(); ++t) {
        const layouts::Track& track = m.tracks[t];
        Node* node = target;
        size_t start = 0;
        while (node && start < track.path.size()) {
            size_t slash = track.path.find('/', start);
            if (slash == std::string::npos) slash = track.path.size();
            if (slash > start) node = node->findChild(track.path.substr(start, slash - start));
            start = slash + 1;
        }
        std::string what = "track \"" + track.path + "\" (" +
                           layouts::propertyName(track.property) + ")";
        if (!node) {
            // A stand-in was handed out by a lookup that failed and said so already.
            if (!target->isStandIn())
                layouts::reportProblem(m.context->trace, m.file, what + " finds no node under \"" +
                                                   target->pathName() + "\"");
            continue;
        }
        if (track.property == layouts::Property::Picture && !dynamic_cast<Sprite*>(node)) {
            layouts::reportProblem(m.context->trace, m.file, what + " animates a picture but \"" + node->pathName() +
                                               "\" is not a sprite");
            continue;
        }
        m.bound[t] = node;
        if (node != target) m.holds.emplace_back(node);
    }
    m.target = target;
    m.isBound = true;
    m.show();
    auto deferred = std::move(m.deferred);
    m.deferred.clear();
    for (auto& report : deferred) report();
}

void Timeline::play(const std::string& animation, bool loop) {
    Impl& m = *impl_;
    const Impl::Animation* a = m.find(animation);
    if (!a) {
        layouts::reportProblem(m.context->trace, m.file, "no animation \"" + animation + "\"");
        return;
    }
    m.animation = int(a - m.animations.data());
    m.currentName = a->name;
    m.active.clear();
    for (size_t t = 0; t < m.tracks.size(); ++t)
        if (m.tracks[t].hasKeyIn(a->from, a->to)) m.active.push_back(t);
    m.loop = loop;
    m.playing = true;
    m.position = double(a->from);
    m.startedOn = m.context->stage.frames();
    m.shows = Impl::Shows::Animation;
    m.report("anim", {Field::str("name", a->name), Field::boolean("loop", loop)});
    m.show();
}

void Timeline::pause() {
    Impl& m = *impl_;
    m.playing = false;
    m.report("anim-pause", {});
}

void Timeline::resume() {
    Impl& m = *impl_;
    if (m.animation < 0 || m.playing) return;
    const Impl::Animation& a = m.animations[size_t(m.animation)];
    // After a go-to-frame outside the animation, carry on from the nearer end of its range.
    m.position = std::fmin(std::fmax(m.position, double(a.from)), double(a.to));
    m.shows = Impl::Shows::Animation;
    m.playing = true;
    m.startedOn = m.context->stage.frames();
}

void Timeline::pauseAt(int frame) {
    Impl& m = *impl_;
    m.playing = false;
    m.position = frame;
    m.shows = Impl::Shows::Frame;
    m.report("anim-frame", {Field::integ("frame", frame)});
    m.show();
}

double Timeline::advance(double dt) {
    Impl& m = *impl_;
    if (!m.playing || m.animation < 0 || m.startedOn == m.context->stage.frames()) return -1;
    const Impl::Animation& a = m.animations[size_t(m.animation)];
    m.position += dt * m.frameRate;
    if (m.position + FrameSlack >= double(a.to)) {
        double length = double(a.to - a.from);
        if (m.loop && length > 0) {
            m.position = double(a.from) + std::fmod(m.position - double(a.from), length);
        } else {
            m.position = double(a.to);
            m.playing = m.loop;  // a looping one-frame animation just holds its frame
        }
    }
    m.show();
    return -1;
}

bool Timeline::has(const std::string& animation) const { return impl_->find(animation) != nullptr; }
bool Timeline::playing() const { return impl_->playing; }
int Timeline::frame() const { return int(impl_->frame()); }
const std::string& Timeline::current() const { return impl_->currentName; }
const std::string& Timeline::file() const { return impl_->file; }

}  // namespace engine
