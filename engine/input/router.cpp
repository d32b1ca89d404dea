/*
 * Delivers touches, keys and motion to registered listeners by fixed priority and drawing order.
 * For each event, ordered sorts the live entries of one kind into a snapshot, so a handler may add
 * or remove listeners while it is walked; live is asked again just before each call, because an
 * earlier handler may have changed the scene. A touch going down settles which listeners claim it,
 * and its later moves and its end go to those claimers alone. Touch points are turned into design
 * points before they reach Impl.
 */
#include "engine/input/router.h"

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>

#include "engine/input/scene_order.h"
#include "engine/nodes/node.h"
#include "engine/nodes/scene.h"
#include "engine/stage/stage.h"
#include "engine/stage/view.h"
#include "engine/trace/trace.h"

namespace engine {

namespace {

enum class Kind { Touch, Key, Motion };

struct Entry {
    Held<Counted> listener;
    Kind kind;
    Node* owner = nullptr;      // not held: the owner's cleanup drops its entries
    int fixed = 0;              // used when owner is null
    long added = 0;             // order of adding, for equal priorities
    bool removed = false;       // a dispatch under way still holds it, and skips it
};

using EntryPtr = std::shared_ptr<Entry>;

}  // namespace

struct InputRouter::Impl {
    View& view;
    Stage& stage;
    Trace& trace;
    // In order of adding, which drop preserves and topFirst relies on for listeners of the same
    // node.
    std::vector<EntryPtr> entries;
    long added = 0;
    struct TouchState {
        Point start, last;
        std::vector<EntryPtr> claimers;   // in delivery order
    };
    // By touch id. A touch stays from its claim until it ends or is cancelled; began erases one
    // that nobody claimed.
    std::map<int, TouchState> touches;

    Impl(View& v, Stage& s, Trace& t) : view(v), stage(s), trace(t) {}

    // A scene-graph listener only hears while its owner is part of the scene the stage runs.
    bool live(const Entry& e) const {
        if (e.removed) return false;
        if (!e.owner) return true;
        if (!e.owner->running()) return false;
        const Node* root = e.owner;
        while (root->parent()) root = root->parent();
        // A running owner in another tree fails here, and so does every owner while the stage runs
        // no scene.
        return root == static_cast<const Node*>(stage.running());
    }

    void add(Counted* listener, Kind kind, Node* owner, int fixed) {
        if (!listener) {
            trace.error("input: no listener to add");
            return;
        }
        // Refused across all kinds and owners, because remove finds an entry by its listener
        // alone.
        for (auto& e : entries) {
            if (e->listener.get() == listener) {
                trace.error("input: a listener can be added only once");
                return;
            }
        }
        auto e = std::make_shared<Entry>();
        e->listener = listener;
        e->kind = kind;
        e->owner = owner;
        e->fixed = fixed;
        e->added = added++;
        entries.push_back(std::move(e));
    }

    // Marks and unlinks at once; a dispatch in progress keeps its own snapshot alive.
    template <class Pred>
    void drop(Pred pred) {
        for (auto& e : entries)
            if (pred(*e)) e->removed = true;
        auto gone = [](const EntryPtr& e) { return e->removed; };
        entries.erase(std::remove_if(entries.begin(), entries.end(), gone), entries.end());
        // Claimers point to the same entries, so the same mark cleans both lists. A touch that
        // loses its last claimer stays in the map until it ends.
        for (auto& [id, touch] : touches)
            touch.claimers.erase(std::remove_if(touch.claimers.begin(), touch.claimers.end(), gone),
                                 touch.claimers.end());
    }

    // The live listeners of one kind in delivery order: fixed priorities below zero, then
    // scene-graph listeners with the node drawn last first, then the other fixed priorities.
    std::vector<EntryPtr> ordered(Kind kind) const {
        std::vector<EntryPtr> low, graph, high;
        for (auto& e : entries) {
            if (e->kind != kind || !live(*e)) continue;
            if (e->owner) graph.push_back(e);
            else if (e->fixed < 0) low.push_back(e);
            else high.push_back(e);
        }
        // Lower numbers come first: -5, -1, the scene-graph listeners, 0, 3. Equal numbers keep
        // the order of adding.
        auto byFixed = [](const EntryPtr& a, const EntryPtr& b) {
            return a->fixed != b->fixed ? a->fixed < b->fixed : a->added < b->added;
        };
        std::stable_sort(low.begin(), low.end(), byFixed);
        std::stable_sort(high.begin(), high.end(), byFixed);
        // Skipped when there is nothing to sort, which saves walking the scene.
        if (!graph.empty()) graph = topFirst(std::move(graph));
        std::vector<EntryPtr> all = std::move(low);
        all.insert(all.end(), graph.begin(), graph.end());
        all.insert(all.end(), high.begin(), high.end());
        return all;
    }

    // Scene-graph listeners with the node drawn last first; one node's own listeners in the order
    // they were added (the order `graph` comes in). A stable counting sort on the drawing rank, so a
    // dispatch costs what the scene holds, however many listeners it has.
    std::vector<EntryPtr> topFirst(std::vector<EntryPtr> graph) const {
        const auto order = drawOrder(stage.running());
        std::unordered_map<const Node*, size_t> rank;
        rank.reserve(order.size());
        // Nodes drawn A, B, C get the ranks 2, 1, 0, so the topmost comes first.
        for (size_t i = 0; i < order.size(); ++i) rank.emplace(order[i], order.size() - 1 - i);
        // Ranks run from 0 to order.size(), the last being for nodes never drawn. Counts are
        // stored one place above their rank, which takes one slot more.
        std::vector<size_t> ranks(graph.size()), starts(order.size() + 2, 0);
        for (size_t i = 0; i < graph.size(); ++i) {
            auto found = rank.find(graph[i]->owner);
            ranks[i] = found == rank.end() ? order.size() : found->second;  // never drawn: last
            ++starts[ranks[i] + 1];
        }
        // Running totals turn the counts into the first slot of each rank. With three drawn nodes
        // and listeners of ranks 0, 2, 0, the counts 0 2 0 1 0 become 0 2 2 3 3, and the listeners
        // go to slots 0, 2 and 1.
        for (size_t r = 1; r < starts.size(); ++r) starts[r] += starts[r - 1];
        std::vector<EntryPtr> sorted(graph.size());
        for (size_t i = 0; i < graph.size(); ++i) sorted[starts[ranks[i]]++] = std::move(graph[i]);
        return sorted;
    }

    Touch touchFor(int id, const TouchState& state, Point location) const {
        Touch t;
        t.id = id;
        t.location = location;
        t.start = state.start;
        t.previous = state.last;
        return t;
    }

    void began(int id, Point at) {
        TouchState& state = touches[id];  // a repeated id restarts the touch
        state = TouchState{at, at, {}};
        // Made before any handler runs: a handler that empties the map would leave `state`
        // dangling.
        const Touch touch = touchFor(id, state, at);
        for (auto& e : ordered(Kind::Touch)) {
            if (!live(*e)) continue;  // an earlier handler may have removed it or its node
            auto* l = static_cast<TouchListener*>(e->listener.get());
            // A listener without a began handler cannot claim, so it hears nothing of the touch
            // later either.
            if (!l->began || !l->began(touch)) continue;
            // Looked up afresh, since the handler may have called removeAll. If the touch or the
            // entry is gone, no claim is stored and delivery stops.
            auto found = touches.find(id);
            if (found == touches.end() || e->removed) break;  // the handler dropped the touch or itself
            found->second.claimers.push_back(e);
            // Without swallow the touch goes on, so several listeners may claim it.
            if (l->swallow) break;
        }
        auto found = touches.find(id);
        if (found != touches.end() && found->second.claimers.empty()) touches.erase(found);
    }

    enum class Phase { Moved, Ended, Cancelled };

    void follow(int id, Point at, Phase phase) {
        auto found = touches.find(id);
        if (found == touches.end()) return;  // never claimed
        const Touch touch = touchFor(id, found->second, at);
        // Changed only after `touch` is built, so its previous point is the one before this event.
        found->second.last = at;
        // A copy, because a handler that removes a listener makes drop edit the stored list.
        std::vector<EntryPtr> claimers = found->second.claimers;
        // Erased before the handlers run, so that one starting a new touch with the same id does
        // not lose it afterwards.
        if (phase != Phase::Moved) touches.erase(found);
        for (auto& e : claimers) {
            if (!live(*e)) continue;
            auto* l = static_cast<TouchListener*>(e->listener.get());
            auto& handler = phase == Phase::Moved ? l->moved : phase == Phase::Ended ? l->ended : l->cancelled;
            if (handler) handler(touch);
        }
    }
};

InputRouter::InputRouter(View& view, Stage& stage, Trace& trace)
    : impl_(std::make_unique<Impl>(view, stage, trace)) {}
InputRouter::~InputRouter() = default;

void InputRouter::addTouch(TouchListener* listener, Node* owner) {
    // Without an owner the listener gets priority 1, which puts it behind the scene-graph
    // listeners.
    if (!owner) return addTouch(listener, 1);
    impl_->add(listener, Kind::Touch, owner, 0);
}
void InputRouter::addTouch(TouchListener* listener, int fixedPriority) {
    impl_->add(listener, Kind::Touch, nullptr, fixedPriority);
}
void InputRouter::addKey(KeyListener* listener, Node* owner) {
    // Keys without an owner get 3, behind the scene-graph listeners and fixed priorities up to 2.
    if (!owner) return addKey(listener, 3);
    impl_->add(listener, Kind::Key, owner, 0);
}
void InputRouter::addKey(KeyListener* listener, int fixedPriority) {
    impl_->add(listener, Kind::Key, nullptr, fixedPriority);
}
void InputRouter::addMotion(MotionListener* listener, Node* owner) {
    // The priority 1 counts only when owner is null; the listener is then heard whatever scene
    // runs.
    impl_->add(listener, Kind::Motion, owner, 1);
}

void InputRouter::remove(Counted* listener) {
    impl_->drop([listener](const Entry& e) { return e.listener.get() == listener; });
}
void InputRouter::removeFor(Node* owner) {
    // A null owner would match every fixed-priority entry and drop them all.
    if (!owner) return;
    impl_->drop([owner](const Entry& e) { return e.owner == owner; });
}
void InputRouter::removeAll() {
    impl_->drop([](const Entry&) { return true; });
    // drop only empties the claimer lists; with the touches gone too, later moves of a finger
    // still down find nothing.
    impl_->touches.clear();
}
// Counts all kinds, including listeners whose owner is outside the running scene.
size_t InputRouter::listenerCount() const { return impl_->entries.size(); }

void InputRouter::touchBegan(int id, Point windowPixel) { impl_->began(id, impl_->view.toDesign(windowPixel)); }
void InputRouter::touchMoved(int id, Point windowPixel) {
    impl_->follow(id, impl_->view.toDesign(windowPixel), Impl::Phase::Moved);
}
void InputRouter::touchEnded(int id, Point windowPixel) {
    impl_->follow(id, impl_->view.toDesign(windowPixel), Impl::Phase::Ended);
}
void InputRouter::touchCancelled(int id, Point windowPixel) {
    impl_->follow(id, impl_->view.toDesign(windowPixel), Impl::Phase::Cancelled);
}

void InputRouter::keyReleased(Key key) {
    // Keys are not claimed: one listener's handler does not keep the key from the next.
    for (auto& e : impl_->ordered(Kind::Key)) {
        if (!impl_->live(*e)) continue;
        auto* l = static_cast<KeyListener*>(e->listener.get());
        if (l->released) l->released(key);
    }
}

void InputRouter::motion(const Motion& m) {
    if (!motionEnabled_) return;  // the sensor is off
    for (auto& e : impl_->ordered(Kind::Motion)) {
        if (!impl_->live(*e)) continue;
        auto* l = static_cast<MotionListener*>(e->listener.get());
        if (l->changed) l->changed(m);
    }
}

// The point is passed on in window pixels, as each of the four calls converts it itself.
void InputRouter::touch(TouchPhase phase, int id, Point windowPixel) {
    switch (phase) {
        case TouchPhase::Down: touchBegan(id, windowPixel); break;
        case TouchPhase::Move: touchMoved(id, windowPixel); break;
        case TouchPhase::Up: touchEnded(id, windowPixel); break;
        case TouchPhase::Cancel: touchCancelled(id, windowPixel); break;
    }
}

}  // namespace engine
