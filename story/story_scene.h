#pragma once
// The base of the three story scenes (the intro, scene 1, scene 2): their layouts and timelines,
// the one order in which a touch is looked at, leaving by home and next, the rub counter and the
// level end. The timed steps and cues are the frame's, open to the story's tools.
//
// A story scene derives this class, runs the frame's `setUpFrame` first in its `init`, and gives
// its tasks in the three hooks `checkTasks`, `moveTools` and `releaseTools`. The touch handlers
// themselves are not overridden: the gate, the click particle, home, next and the photo come first
// in every scene. Node pointers are non-owning: the layer's tree holds the nodes.
#include <cstdint>
#include <string>

#include "toolkit/game_scene_frame.h"

namespace engine {
class Node;
class Timeline;
}  // namespace engine

class StoryScene : public GameSceneFrame {
public:
    ~StoryScene() override;

    // A touch is refused (not claimed) while scene touch is off, while the loading overlay is up
    // and while the exit dialog holds the touches. Home and next leave and do not claim it; the
    // capture button takes a photo and lets the touch go on to the tasks; then it is claimed.
    bool touchBegan(const engine::Touch& touch) final;
    void touchMoved(const engine::Touch& touch) final;   // the click particle follows, tools drag
                                                         // (not while the exit dialog holds the touches)
    void touchEnded(const engine::Touch& touch) final;   // the click particle stops, tools let go

    int32_t rubCount = 0;  // shared by the scene's rubbing tools; only a completion resets it

    // The story's tools and baskets queue their steps on the layer and cue completions too; leaving
    // the scene (which stops the layer's actions) cancels what is still pending.
    using GameSceneFrame::after;
    using GameSceneFrame::completionCue;
    using GameSceneFrame::Step;

    // A layer point in a node's parent space: the same point while the parent rests at the layer's
    // origin, unscaled, and still under the finger while it does not.
    engine::Point inParentOf(engine::Node* node, engine::Point layerPoint) const;
    // Whether a layer point lies in a node's bounding box (the point taken into its parent space).
    bool touches(engine::Node* node, engine::Point layerPoint) const;

protected:
    StoryScene() = default;

    // The scene's class name for the next button (the intro: "GamePlayScene1").
    virtual const char* nextSceneName() const = 0;
    // The task checks of a claimed touch, in the scene's table order; each ready task whose region
    // holds the point answers (one touch may serve several).
    virtual bool checkTasks(engine::Point layerPoint) = 0;  // false leaves the touch unclaimed
    virtual void moveTools(engine::Point layerPoint) = 0;     // held tools follow the finger
    virtual void releaseTools(engine::Point layerPoint) = 0;  // held tools go home

    // The root layout at (0, 0), z 0, with its own timeline running on it.
    engine::Node* addRoot(const std::string& layout, engine::Timeline** timeline);
    // Runs a new timeline of `layout` on `node`, optionally playing `animation` looped at once.
    engine::Timeline* runTimeline(engine::Node* node, const std::string& layout,
                                  const char* animation = nullptr);
    // The level-end popup for `level`, added at z 20 and shown.
    void showLevelEnd(int level);
};
