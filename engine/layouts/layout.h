#pragma once
// Scene layouts: a JSON document (assets/README.md) holding a node tree and a timeline.
//
// `loadLayout` gives a new node tree each time. `loadTimeline` gives a separate timeline object for
// the same file, to be run on a node with Node::run: its tracks bind by path to that node's
// descendants. A malformed or missing file gives one clear error and an inert, empty node (or a
// timeline with no animations), never a crash.
#include <memory>
#include <string>

#include "engine/actions/action.h"

namespace engine {

class Node;

Node* loadLayout(const std::string& file);

class Timeline : public Action {
public:
    static Timeline* load(const std::string& file);
    void play(const std::string& animation, bool loop);   // a missing name: one error, nothing played
    void pause();
    void resume();
    void pauseAt(int frame);                              // go to the frame and pause there
    bool has(const std::string& animation) const;
    bool playing() const;
    int frame() const;                                    // the layout's own frame numbers
    const std::string& current() const;                   // the animation last played ("" none)
    const std::string& file() const;
    double advance(double dt) override;                   // never done while its node runs
    bool done() const override { return false; }
    void begin(Node* target) override;
    void attached(Node* target) override { begin(target); }
    ~Timeline() override;

private:
    Timeline();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

inline Timeline* loadTimeline(const std::string& file) { return Timeline::load(file); }

}  // namespace engine
