/*
 * Drives the scene life cycle and the per-frame work of active nodes. A scene change is only noted
 * by replace(); frame() later carries it out, moving the scene from next_ to running_ and the old
 * one to leaving_ until its fade runs out. Each frame then walks two node lists, actions before
 * ticks, and drains the release pool last. The lists hold plain pointers that don't own their
 * nodes, and they tolerate nodes being added or removed by the very calls a walk makes.
 */
#include "engine/stage/stage.h"

#include <unordered_map>
#include <vector>

#include "engine/nodes/scene.h"
#include "engine/trace/trace.h"

namespace engine {

namespace {
constexpr double TimeSlack = 1e-9;  // float sums of frame steps land a hair either side of a value

// Nodes in the order they were added, with O(1) removal: a frame's cost follows the active nodes.
class NodeList {
public:
    void add(Node* node) {
        // A node already listed keeps its place, so it is never visited twice in a walk.
        if (index_.count(node)) return;
        index_[node] = items_.size();
        items_.push_back(node);
    }
    void remove(Node* node) {
        auto it = index_.find(node);
        if (it == index_.end()) return;
        // The slot is emptied, not erased, so the other nodes' indices and a walk under way stay
        // valid.
        items_[it->second] = nullptr;
        index_.erase(it);
        compact();
    }
    // Visits the nodes present when the walk starts; nodes removed meanwhile are skipped.
    template <class F>
    void each(F visit) {
        ++walking_;
        // Nodes added during the walk land past this count and wait for the next one. Access is by
        // index because adding may reallocate the vector.
        size_t count = items_.size();
        for (size_t i = 0; i < count; ++i) {
            Node* node = items_[i];
            if (!node) continue;
            // Holds the node through its visit, which may drop the last other reference to it.
            Held<Node> keep(node);
            visit(node);
        }
        --walking_;
        compact();
    }
    void clear() {
        items_.clear();
        index_.clear();
    }
    size_t size() const { return index_.size(); }

private:
    void compact() {
        // Moving slots during a walk would skip or repeat nodes. Otherwise it waits for 32 slots
        // with at least half empty: 40 slots are packed at 20 live nodes, not at 21.
        if (walking_ > 0 || items_.size() < 32 || index_.size() * 2 > items_.size()) return;
        std::vector<Node*> kept;
        kept.reserve(index_.size());
        for (Node* node : items_)
            if (node) {
                index_[node] = kept.size();
                kept.push_back(node);
            }
        items_.swap(kept);
    }
    std::vector<Node*> items_;
    std::unordered_map<Node*, size_t> index_;
    int walking_ = 0;
};

Node* rootOf(Node* node) {
    while (node->parent()) node = node->parent();
    return node;
}

void reportScene(Trace& trace, Scene* scene) {
    trace.report("scene", {Field::str("name", screenName(scene))});
}
}  // namespace

struct Stage::Tracking {
    NodeList actions, ticking;
    std::vector<Held<Node>> kept;
};

Stage::Stage(Trace& trace) : trace_(trace), tracking_(std::make_unique<Tracking>()) {}

Stage::~Stage() { shutdown(); }

void Stage::runFirst(Scene* scene) {
    if (!scene) {
        trace_.error("runFirst: no scene to run");
        return;
    }
    if (running_ || next_) {
        replace(scene, 0);
        return;
    }
    running_ = scene;
    reportScene(trace_, scene);
    scene->enter();
    scene->entered();
}

void Stage::replace(Scene* scene, double fadeSeconds) {
    if (!scene || scene == running_.get()) {
        trace_.error("replace: no new scene to run");
        return;
    }
    // A second request before the next frame overwrites the first, so only the latest scene is
    // entered.
    next_ = scene;
    fade_ = fadeSeconds > 0 ? fadeSeconds : 0;
}

float Stage::fadeProgress() const {
    if (!leaving_ || fade_ <= 0) return 1;
    // With a 0.5 s fade and 0.125 s left this gives 0.75.
    return static_cast<float>(1 - fadeLeft_ / fade_);
}

void Stage::frame() {
    if (!looping_ || ended_) return;
    ++frames_;
    time_ = time_.load() + interval_;

    // Scene replacement happens at the start of the frame, in the order stage.h documents.
    if (leaving_) {
        // A replacement requested during a fade stays in next_ until a frame that begins with no
        // scene leaving.
        fadeLeft_ -= interval_;
        if (fadeLeft_ <= TimeSlack) finishReplacement();
    } else if (next_) {
        startReplacement();
        // With no old scene there is nothing to fade from, so the fade time is ignored.
        if (!leaving_ || fadeLeft_ <= TimeSlack) finishReplacement();
    }
    if (serviceWork_) serviceWork_();

    // While a fade runs, the old scene is drawn but frozen.
    Node* frozen = leaving_.get();
    long frame = frames_;
    double dt = interval_;
    tracking_->actions.each([&](Node* node) {
        if (frozen && rootOf(node) == frozen) return;
        node->stepActions(frame, dt);
    });
    tracking_->ticking.each([&](Node* node) {
        if (!node->running() || (frozen && rootOf(node) == frozen)) return;
        node->tick(dt);
    });
    pool_.drain();
}

void Stage::startReplacement() {
    Held<Scene> incoming = next_;
    // Emptied before enter(), so a replacement requested from inside it is kept for a later frame.
    next_ = Held<Scene>();
    leaving_ = running_;
    running_ = incoming;
    fadeLeft_ = fade_;
    reportScene(trace_, incoming.get());
    incoming->enter();
}

void Stage::finishReplacement() {
    if (Held<Scene> old = leaving_) {
        leaving_ = Held<Scene>();
        old->exit();
        old->cleanup();
    }  // released here, with every node only it held
    fadeLeft_ = 0;
    if (running_) running_->entered();
}

void Stage::end(int status) {
    ended_ = true;
    status_ = status;
}

void Stage::track(Node* node) { tracking_->actions.add(node); }

void Stage::untrack(Node* node) { tracking_->actions.remove(node); }

void Stage::trackTicking(Node* node, bool on) {
    if (on)
        tracking_->ticking.add(node);
    else
        tracking_->ticking.remove(node);
}

void Stage::keep(Node* node) {
    if (node) tracking_->kept.emplace_back(node);
}

void Stage::shutdown() {
    next_ = Held<Scene>();
    for (Held<Scene>* slot : {&leaving_, &running_}) {
        if (Held<Scene> scene = *slot) {
            *slot = Held<Scene>();
            // The slot is already empty here, so a repeated shutdown, such as the destructor's,
            // doesn't exit or clean up the scene again.
            if (scene->running()) scene->exit();
            scene->cleanup();
        }
    }
    tracking_->kept.clear();
    pool_.drain();
    tracking_->actions.clear();
    tracking_->ticking.clear();
}

}  // namespace engine
