#pragma once
// The scene-graph node: a named box with a transform, children, actions and a lifecycle.
//
// A parent holds its children (see core/counted.h). Setters return early when nothing changes and
// mark the cached transforms dirty; transforms are recomputed when queried or drawn.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/counted.h"
#include "engine/core/geometry.h"
#include "engine/nodes/node_context.h"

namespace engine {

class Action;
class Canvas;

class Node : public Counted {
public:
    static Node* make();            // a plain node, handed to the release pool
    ~Node() override;

    // --- tree -------------------------------------------------------------------------------
    void add(Node* child, int z = 0);
    void add(Node* child, int z, const std::string& name);
    void remove(Node* child, bool cleanUp = true);
    void removeFromParent(bool cleanUp = true);
    void removeAllChildren(bool cleanUp = true);
    Node* parent() const { return parent_; }
    const std::vector<Node*>& children() const { return children_; }  // sorted by z, then insertion
    Node* findChild(const std::string& name) const;  // silent; null when absent
    // Reporting lookup: a missing child writes one error naming the layout file and the path and
    // returns an inert stand-in node, so the caller can go on.
    Node* child(const std::string& name);
    // Nested lookup by a slash-separated path ("mainBone/faceBone/soap"), reporting like `child`.
    Node* at(const std::string& path);
    // The path of names from the root of this node's tree, for messages and the trace.
    std::string pathName() const;
    // Name of the layout file this node's tree came from ("" when built by code).
    const std::string& sourceFile() const;
    void setSourceFile(const std::string& file) { source_ = file; }
    bool isStandIn() const { return standIn_; }

    // --- properties -------------------------------------------------------------------------
    const std::string& name() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    Point position() const { return position_; }
    void setPosition(Point p);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    Point anchor() const { return anchor_; }   // (0,0) bottom left .. (1,1) top right
    void setAnchor(Point a);
    Extent size() const { return size_; }       // content size in the node's own space
    void setSize(Extent s);
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy);
    void setScaleX(float sx) { setScale(sx, scaleY_); }
    void setScaleY(float sy) { setScale(scaleX_, sy); }
    float rotation() const { return rotation_; }  // degrees, clockwise
    void setRotation(float degrees);
    uint8_t opacity() const { return opacity_; }  // 0..255, multiplied down the tree when drawn
    void setOpacity(uint8_t o) { opacity_ = o; }
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    int z() const { return z_; }                  // order among siblings
    void setZ(int z);
    float globalZ() const { return globalZ_; }    // order across the whole scene
    void setGlobalZ(float z) { globalZ_ = z; }
    virtual const char* kind() const { return "node"; }  // "node", "sprite", "particles", ...

    // --- spaces -----------------------------------------------------------------------------
    const Affine& toParent() const;    // node space -> parent space
    Affine toWorld() const;            // node space -> world (scene) space
    Point toLocal(Point world) const;  // world -> node space
    Point toWorld(Point local) const;
    Box bounds() const;                // content box in the parent's space

    // --- lifecycle (overridden by screens; always call the base) ------------------------------
    virtual void enter();              // the node joins the running scene: children enter too
    virtual void entered();            // the entering transition has finished
    virtual void exit();               // the node leaves the running scene
    virtual void cleanup();            // stops actions, drops listeners; recursive
    bool running() const { return running_; }

    // --- actions ----------------------------------------------------------------------------
    Action* run(Action* action);       // the node holds the action until it is done or stopped
    void stopActions();
    void stopAction(Action* action);
    size_t actionCount() const;

    // Per-frame hook for nodes that animate themselves (particles); called while running.
    virtual void tick(double /*dt*/) {}
    void setTicking(bool on);

    // Drawing: subclasses emit their own geometry; the renderer walks the tree.
    virtual void draw(Canvas& /*canvas*/, const Affine& /*world*/, float /*opacity*/) {}

    static long liveCount();           // nodes alive in the process, for leak tests
    // The context that was current when the node was made (null when there was none): its
    // listeners, actions, pictures and errors live there for the node's whole life.
    NodeContext* context() const { return context_; }
    void reportError(const std::string& line) const;   // on the context's trace, if it has one

    // Keeps an inert stand-in alive as long as this node (stand-ins handed out for lookups).
    void keepStandIn(Node* standIn);

protected:
    Node();
    void markStandIn() { standIn_ = true; }
    Stage* stageOrNull() const;         // the context's stage, if the node has a context

private:
    friend class Stage;
    template <class T> friend T* makeStandIn();
    struct ActionSlot {
        Action* action;                 // held
        long stamp;                     // the stage frame it was run in: counts from the next one
        bool begun, dead;
    };
    void stepActions(long frame, double dt);  // called by the stage while running
    void sortChildren();
    void markDirty();
    void eraseDeadActions();

    NodeContext* context_;
    std::string name_;
    std::string source_;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;       // held
    Point position_;
    Point anchor_;
    Extent size_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    uint8_t opacity_ = 255;
    bool visible_ = true;
    int z_ = 0;
    long order_ = 0;                    // insertion order among siblings, for ties
    float globalZ_ = 0;
    bool running_ = false;
    bool standIn_ = false;
    bool ticking_ = false;
    mutable bool dirty_ = true;
    mutable Affine toParent_;
    bool transitionDone_ = false;       // entered() has run since the last enter()
    bool stepping_ = false;             // inside stepActions: removals only mark slots dead
    std::vector<ActionSlot> actions_;
    std::vector<Node*> standIns_;       // held
};

class Scene;
class Layer;
class Sprite;
class ImageButton;
class Menu;
class Emitter;
class ProgressBar;

// An inert node of the wanted kind, flagged as a stand-in (see node_cast.cpp for the table).
template <class T> T* makeStandIn();
template <> Node* makeStandIn<Node>();
template <> Scene* makeStandIn<Scene>();
template <> Layer* makeStandIn<Layer>();
template <> Sprite* makeStandIn<Sprite>();
template <> ImageButton* makeStandIn<ImageButton>();
template <> Menu* makeStandIn<Menu>();
template <> Emitter* makeStandIn<Emitter>();
template <> ProgressBar* makeStandIn<ProgressBar>();

// Writes the one error of a failed `as` and keeps the stand-in alive beside `node`.
void reportWrongKind(Node* node, Node* standIn);

// Checked downcast for nodes found by name: a node of another kind writes one error and gives an
// inert stand-in of the wanted kind. A stand-in given by a failed lookup is not reported twice.
template <class T>
T* as(Node* node) {
    if (T* wanted = dynamic_cast<T*>(node)) return wanted;
    T* standIn = makeStandIn<T>();
    reportWrongKind(node, standIn);
    return standIn;
}

}  // namespace engine
