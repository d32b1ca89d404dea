#pragma once
// The input router delivers touches, keys and motion to listeners.
//
// Order: fixed-priority listeners below 0, then scene-graph listeners with the node drawn on top
// first (global z-order, then tree order, as the renderer draws), then fixed-priority listeners
// above 0 (equal priorities in the order added). A node's listeners are inactive while it is not
// running and are dropped when it is cleaned up. Adding or removing listeners inside a handler is
// safe: removals take effect at once for delivery but the lists are changed after the dispatch.
#include <memory>
#include <vector>

#include "engine/core/counted.h"
#include "engine/core/geometry.h"
#include "engine/input/listeners.h"

namespace engine {

class Node;
class Stage;
class Trace;
class View;

class InputRouter {
public:
    // Touches are turned into design points through `view`; scene-graph listeners hear while their
    // node is in the scene `stage` runs; misuse is reported on `trace`.
    InputRouter(View& view, Stage& stage, Trace& trace);
    ~InputRouter();
    void addTouch(TouchListener* listener, Node* owner);        // scene-graph priority
    void addTouch(TouchListener* listener, int fixedPriority);
    void addKey(KeyListener* listener, Node* owner);
    void addKey(KeyListener* listener, int fixedPriority);
    void addMotion(MotionListener* listener, Node* owner);
    void remove(Counted* listener);
    void removeFor(Node* owner);                                // called by Node::cleanup
    void removeAll();
    size_t listenerCount() const;
    void setMotionEnabled(bool on) { motionEnabled_ = on; }
    bool motionEnabled() const { return motionEnabled_; }

    // Fed by the driver. Window pixels, origin top left.
    void touchBegan(int id, Point windowPixel);
    void touchMoved(int id, Point windowPixel);
    void touchEnded(int id, Point windowPixel);
    void touchCancelled(int id, Point windowPixel);
    void touch(TouchPhase phase, int id, Point windowPixel);   // one of the four above
    void keyReleased(Key key);
    void motion(const Motion& m);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool motionEnabled_ = false;
};

}  // namespace engine
