/*
 * Implements the scene tree: ownership of children, name lookup, cached transforms, the enter and
 * exit lifecycle, and the actions run on a node. Adding to a running parent enters the child at
 * once; entering registers the node with the stage if it has actions or wants ticks, and exiting
 * takes it off again. The stage then drives stepActions each frame. Handlers and actions may
 * change the tree or the action list while it is being walked, so the walks use held copies,
 * indexes and dead marks instead of plain iteration.
 */
#include "engine/nodes/node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/action.h"
#include "engine/input/router.h"
#include "engine/stage/stage.h"
#include "engine/trace/trace.h"

namespace engine {

namespace {
long liveNodes = 0;
long nextOrder = 0;   // insertion stamps, so z-order ties keep the order of adding

constexpr float DegreesToRadians = 3.14159265358979323846f / 180.0f;

// Orders by z first and stamp second: (z 0, stamp 5) comes before (0, 7), which comes before (1,
// 2).
bool drawsBefore(int az, long ao, int bz, long bo) { return az < bz || (az == bz && ao < bo); }

}  // namespace

Stage* Node::stageOrNull() const { return context_ ? &context_->stage : nullptr; }

void Node::reportError(const std::string& line) const {
    if (context_) context_->trace.error(line);
}

Node* Node::make() {
    Node* node = new Node();
    node->releaseLater();
    return node;
}

Node::Node() : context_(currentNodeContext()) { ++liveNodes; }

// The router and the stage must forget this pointer before the memory goes. Children that someone
// else still holds live on, so their parent_ is cleared first. Neither exit nor cleanup runs from
// here.
Node::~Node() {
    --liveNodes;
    if (context_) context_->input.removeFor(this);  // a node released without cleanup
    if (Stage* stage = stageOrNull()) {
        stage->untrack(this);
        stage->trackTicking(this, false);
    }
    for (ActionSlot& slot : actions_) slot.action->release();
    actions_.clear();
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    for (Node* standIn : standIns_) standIn->release();
}

long Node::liveCount() { return liveNodes; }

// --- tree ---------------------------------------------------------------------------------------

void Node::add(Node* child, int z) {
    if (!child) {
        reportError("add: no node to add under \"" + pathName() + "\"");
        return;
    }
    if (child == this || child->parent_) {
        reportError("add: node \"" + child->name() + "\" already has a parent");
        return;
    }
    child->hold();
    child->parent_ = this;
    child->z_ = z;
    // A fresh stamp on each add puts a node that is removed and added again after its siblings of
    // equal z.
    child->order_ = ++nextOrder;
    auto at = std::upper_bound(children_.begin(), children_.end(), child, [](Node* a, Node* b) {
        return drawsBefore(a->z_, a->order_, b->z_, b->order_);
    });
    children_.insert(at, child);
    if (running_) {
        child->enter();
        // If the transition is still going, the child gets its entered() later, when this node
        // passes its own on.
        if (transitionDone_) child->entered();
    }
}

void Node::add(Node* child, int z, const std::string& name) {
    if (child) child->setName(name);
    add(child, z);
}

void Node::remove(Node* child, bool cleanUp) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (!child || it == children_.end()) return;
    // The handlers below may drop the tree's reference, and child is still used after them.
    Held<Node> keep(child);
    // Exit and cleanup run while parent_ is still set, so handlers can look up the tree. With
    // cleanUp false the actions stay in the node, and a later enter() puts it back on the stage's
    // list.
    if (child->running_) child->exit();
    if (cleanUp) child->cleanup();
    it = std::find(children_.begin(), children_.end(), child);  // exit handlers may change the list
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeFromParent(bool cleanUp) {
    if (parent_) parent_->remove(this, cleanUp);
}

void Node::removeAllChildren(bool cleanUp) {
    std::vector<Node*> leaving;
    // The list is emptied before any handler runs: a handler that removes one of these children
    // finds nothing to erase, so no reference is released twice, and a child it adds stays in the
    // new list.
    leaving.swap(children_);
    for (Node* child : leaving) {
        if (child->running_) child->exit();
        if (cleanUp) child->cleanup();
        child->parent_ = nullptr;
        child->release();
    }
}

Node* Node::findChild(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

void Node::keepStandIn(Node* standIn) {
    standIn->hold();
    standIns_.push_back(standIn);
}

namespace {
Node* missing(Node* asker, const std::string& path) {
    std::string file = asker->sourceFile();
    std::string where = asker->pathName();
    asker->reportError("missing node \"" + path + "\" under \"" + where + "\" in " +
                (file.empty() ? std::string("nodes made by code") : "\"" + file + "\""));
    Node* standIn = makeStandIn<Node>();
    standIn->setName(path);
    asker->keepStandIn(standIn);
    return standIn;
}
}  // namespace

Node* Node::child(const std::string& name) {
    if (Node* found = findChild(name)) return found;
    return missing(this, name);
}

// Empty parts are skipped, so "a//b/" finds the same node as "a/b", and an empty path gives this
// node. A failure reports the whole path from the starting node, not the part where the walk
// stopped.
Node* Node::at(const std::string& path) {
    Node* node = this;
    size_t start = 0;
    while (start <= path.size() && !path.empty()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) {
            node = node->findChild(part);
            if (!node) return missing(this, path);
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return node;
}

// Unnamed nodes leave no trace in the path: "a", an unnamed node and "b" give "a/b".
std::string Node::pathName() const {
    std::vector<const std::string*> names;
    for (const Node* n = this; n; n = n->parent_)
        if (!n->name_.empty()) names.push_back(&n->name_);
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += **it;
    }
    return path;
}

// The nearest ancestor with a source wins, so a layout nested in another one reports its own file.
const std::string& Node::sourceFile() const {
    static const std::string none;
    for (const Node* n = this; n; n = n->parent_)
        if (!n->source_.empty()) return n->source_;
    return none;
}

void Node::sortChildren() {
    std::stable_sort(children_.begin(), children_.end(), [](Node* a, Node* b) {
        return drawsBefore(a->z_, a->order_, b->z_, b->order_);
    });
}

// --- properties ---------------------------------------------------------------------------------

void Node::markDirty() { dirty_ = true; }

void Node::setPosition(Point p) {
    if (p == position_) return;
    position_ = p;
    markDirty();
}

void Node::setAnchor(Point a) {
    if (a == anchor_) return;
    anchor_ = a;
    markDirty();
}

void Node::setSize(Extent s) {
    if (s == size_) return;
    size_ = s;
    markDirty();
}

void Node::setScale(float sx, float sy) {
    if (sx == scaleX_ && sy == scaleY_) return;
    scaleX_ = sx;
    scaleY_ = sy;
    markDirty();
}

void Node::setRotation(float degrees) {
    if (degrees == rotation_) return;
    rotation_ = degrees;
    markDirty();
}

void Node::setZ(int z) {
    if (z == z_) return;
    z_ = z;
    // The stamp is left alone, so a node moved to another z and back returns to its old place
    // among equals.
    if (parent_) parent_->sortChildren();
}

// --- spaces -------------------------------------------------------------------------------------

const Affine& Node::toParent() const {
    // The cache covers only this node's own properties, so moving a parent does not need to mark
    // its children dirty.
    if (!dirty_) return toParent_;
    // translate(position) * rotate (clockwise) * scale * translate(-anchor * size)
    float radians = rotation_ * DegreesToRadians;
    float cs = std::cos(radians), sn = std::sin(radians);
    Affine m;
    m.a = cs * scaleX_;
    // The minus sign here makes positive angles clockwise with y pointing up: at 90 degrees (1, 0)
    // turns to (0, -1).
    m.b = -sn * scaleX_;
    m.c = sn * scaleY_;
    m.d = cs * scaleY_;
    float ax = anchor_.x * size_.width, ay = anchor_.y * size_.height;
    // Chosen so that the anchor point lands on position_. Size 100 by 50, anchor (0.5, 0.5), scale
    // 2 and position (200, 100) give tx = 200 - 100 = 100 and ty = 100 - 50 = 50, which puts the
    // centre back at (200, 100).
    m.tx = position_.x - (m.a * ax + m.c * ay);
    m.ty = position_.y - (m.b * ax + m.d * ay);
    toParent_ = m;
    dirty_ = false;
    return toParent_;
}

Affine Node::toWorld() const {
    Affine m = toParent();
    // Goes from the node up to the root, and the root's own transform is included.
    for (const Node* p = parent_; p; p = p->parent_) m = m.then(p->toParent());
    return m;
}

Point Node::toLocal(Point world) const { return toWorld().inverse().apply(world); }

Point Node::toWorld(Point local) const { return toWorld().apply(local); }

Box Node::bounds() const { return toParent().applyToBox({0, 0, size_.width, size_.height}); }

// --- lifecycle ----------------------------------------------------------------------------------

namespace {
// Handlers may add or remove children while the tree is walked: walk a held copy.
std::vector<Held<Node>> heldCopy(const std::vector<Node*>& children) {
    // Holding keeps a child alive if a handler removes it, but it remains in the copy; that is why
    // the walks check parent_ again before each call.
    return std::vector<Held<Node>>(children.begin(), children.end());
}
}  // namespace

void Node::enter() {
    running_ = true;
    transitionDone_ = false;
    if (Stage* stage = stageOrNull()) {
        // Actions run before the node entered were not tracked by run(), so they are picked up
        // here.
        if (actionCount() > 0) stage->track(this);
        if (ticking_) stage->trackTicking(this, true);
    }
    for (auto& child : heldCopy(children_))
        if (child->parent_ == this && !child->running_) child->enter();
}

void Node::entered() {
    transitionDone_ = true;
    for (auto& child : heldCopy(children_))
        if (child->parent_ == this) child->entered();
}

void Node::exit() {
    running_ = false;
    transitionDone_ = false;
    if (Stage* stage = stageOrNull()) {
        stage->untrack(this);
        stage->trackTicking(this, false);
    }
    for (auto& child : heldCopy(children_))
        if (child->parent_ == this && child->running_) child->exit();
}

void Node::cleanup() {
    stopActions();
    if (context_) context_->input.removeFor(this);
    for (auto& child : heldCopy(children_))
        if (child->parent_ == this) child->cleanup();
}

// --- actions ------------------------------------------------------------------------------------

Action* Node::run(Action* action) {
    if (!action) {
        reportError("run: no action for node \"" + pathName() + "\"");
        return nullptr;
    }
    Stage* stage = stageOrNull();
    action->hold();
    // The stamp delays the first step: an action run in frame 12 is skipped while frame 12 is
    // stepped and begins in frame 13.
    actions_.push_back({action, stage ? stage->frames() : 0, false, false});
    if (running_ && stage) stage->track(this);
    action->attached(this);
    return action;
}

void Node::stopActions() {
    for (ActionSlot& slot : actions_) {
        if (slot.dead) continue;
        slot.action->cancel();
        slot.dead = true;
    }
    eraseDeadActions();
}

void Node::stopAction(Action* action) {
    for (ActionSlot& slot : actions_) {
        if (slot.dead || slot.action != action) continue;
        slot.action->cancel();
        slot.dead = true;
    }
    eraseDeadActions();
}

size_t Node::actionCount() const {
    return std::count_if(actions_.begin(), actions_.end(), [](const ActionSlot& s) { return !s.dead; });
}

void Node::eraseDeadActions() {
    if (stepping_) return;  // the stepping loop erases them when it is done
    auto live = std::stable_partition(actions_.begin(), actions_.end(),
                                      [](const ActionSlot& s) { return !s.dead; });
    std::vector<Action*> gone;
    for (auto it = live; it != actions_.end(); ++it) gone.push_back(it->action);
    actions_.erase(live, actions_.end());
    // Released only after the slots are gone, so a destructor that reaches back to this node meets
    // a consistent list.
    for (Action* action : gone) action->release();
    if (actions_.empty())
        if (Stage* stage = stageOrNull()) stage->untrack(this);
}

void Node::stepActions(long frame, double dt) {
    if (!running_) return;
    Held<Node> keep(this);
    // Only the outermost call may erase slots; a nested one would shift the indexes the outer loop
    // is using.
    bool outer = !stepping_;
    stepping_ = true;
    // Actions run during this loop are appended with this frame's stamp and wait for the next one.
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (actions_[i].dead || actions_[i].stamp >= frame) continue;
        // A handler may stop this action or grow the vector, so the action is held here and the
        // slot is reached by index.
        Held<Action> action(actions_[i].action);
        if (!actions_[i].begun) {
            actions_[i].begun = true;
            action->begin(this);
        }
        double left = action->advance(dt);
        if (left >= 0 || action->done()) {
            // The slot may have moved if a handler ran new actions: find it again by index.
            if (i < actions_.size() && actions_[i].action == action.get()) actions_[i].dead = true;
        }
        // A step may have taken the node off the scene; the remaining actions then wait until it
        // enters again.
        if (!running_) break;
    }
    if (outer) {
        stepping_ = false;
        eraseDeadActions();
    }
}

// Before the node is running the wish is only remembered, and enter() registers it with the stage.
void Node::setTicking(bool on) {
    ticking_ = on;
    if (running_)
        if (Stage* stage = stageOrNull()) stage->trackTicking(this, on);
}

}  // namespace engine
