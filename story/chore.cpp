// A cleaning chore's tool and the chain to the next task.
#include "story/chore.h"

#include <utility>

#include "engine/layouts/layout.h"
#include "engine/nodes/node.h"
#include "story/story_scene.h"

namespace story {

namespace {

const double ComesAfter = 1.0;

void cue(engine::Timeline* girl, const GirlCue& cue) {
    // An empty name leaves the girl in whatever she was playing, and the cue's `loop` is then not
    // read. The pointer itself must not be null, as its first character is read.
    if (*cue.animation) girl->play(cue.animation, cue.loop);
}

}  // namespace

RubTool makeChore(StoryScene& scene, const ChoreRow& row, const ChorePlace& place, std::function<void()> arm) {
    RubNodes nodes;
    nodes.tool = place.part->child(row.tool);
    for (const char* spot : row.spots) nodes.zones.push_back(place.part->child(spot));
    nodes.hand = place.hand;

    StoryScene* layer = &scene;
    RubHooks hooks;
    // `place` is captured by copy, so the caller's `ChorePlace` may be a local, while `row` is
    // held by reference and has to outlive the tool.
    if (row.pausesMain) hooks.pickedUp = [place] { place.mainTimeline->pause(); };
    hooks.completed = [layer, &row, place, arm = std::move(arm)] {
        cue(place.girl, row.whenDone);
        // Each delay counts from the step before: with `readyAfter` 1.5 the next task is armed 1.0
        // + 1.5 = 2.5 s after completion.
        layer->after({{ComesAfter,
                       [layer, &row, place] {
                           cue(place.girl, row.whenComing);
                           layer->playEffect("popup-come.mp3", false);
                           place.hand->setOpacity(255);
                           place.partTimeline->play(row.comes, false);
                       }},
                      {row.readyAfter, [&row, place, arm] {
                           cue(place.girl, row.whenReady);
                           arm();
                           place.partTimeline->play(row.nextHint, true);
                       }}});
    };
    hooks.settled = [&row, place] { place.partTimeline->play(row.idleHint, true); };
    return RubTool(scene, row.row, std::move(nodes), std::move(hooks));
}

}  // namespace story
