// The pattern work on the design panel: six designs and six colours, the chalk and the pattern
// cut. The choices go to the store at once; every later step reads them back from there.
#include <string>

#include "engine/layouts/layout.h"
#include "engine/nodes/sprite.h"
#include "shell/keys.h"
#include "tailoring/tailoring_scene.h"

namespace {

const double ChalkGateAfterDone = 1.0;
const double ChalkingSeconds = 6.66;
const double PatternGateAfterChalk = 1.0;
const double PatternCuttingSeconds = 14.0;
const double MachineAfterPanel = 1.0;

using customers::isDesign;

}  // namespace

void TailoringScene::panelArrives() {
    playEffect("sounds/popup-come.mp3", false);
    timeline_->play("part2Come", false);
    // Every design starts in the cloth's colour, so switching designs needs no more loading.
    const int cloth = keys::initialColourSelected.get();
    for (int s = 0; s < customers::DesignCount; ++s) paintDesign(s, cloth);
}

void TailoringScene::designHintStarts() {
    rootChild("tableAfterCutCloth")->setVisible(false);
    designTimeline_->play("handIndi", true);
}

void TailoringScene::paintDesign(int design, int colour) {
    if (!isDesign(design)) return;
    const std::string prefix = customers::designPictures(customer_, design) + "/colour" + std::to_string(colour);
    for (int k = 0; k < 6; ++k)
        panelSprite("piece" + std::to_string(design) + "_" + std::to_string(k))
            ->setPicture(prefix + "/" + std::to_string(k) + ".png");
    panelSprite("finalSketch" + std::to_string(design))->setPicture(prefix + "/style.png");
}

void TailoringScene::playDesign(const std::string& animation, int design, bool loop) {
    if (isDesign(design)) designTimeline_->play(animation + std::to_string(design), loop);
}

// The tiles are tested in the panel's own space against the layer's point: the panel rests at the
// origin while it is in, and the layout keeps the tiles out of reach otherwise.
void TailoringScene::pickDesign(engine::Point p) {
    for (int i = 0; i < customers::DesignCount; ++i) {
        if (!hits(panelChild("gridDress" + std::to_string(i)), p)) continue;
        playEffect("sounds/selection.mp3", false);
        panelChild("done")->setVisible(false);
        panelChild("handP")->setOpacity(0);
        panelChild("colourGrid")->setVisible(true);
        keys::styleSelected.set(i);
        designShown_ = true;
        designTimeline_->pauseAt(customer_.designFrames[i]);
    }
}

// The swatches answer even while their grid is hidden, but only once a design of this order is on
// show: the design stored by an earlier order was never offered, so "done" must not confirm it.
// Only the current design is recoloured.
void TailoringScene::pickColour(engine::Point p) {
    if (!designShown_) return;
    engine::Node* grid = panelChild("colourGrid");
    for (int n = 0; n < 6; ++n) {
        if (!hitsWithin(grid, grid->child(std::to_string(n)), p)) continue;
        playEffect("sounds/selection.mp3", false);
        keys::colourSelected.set(n);
        panelChild("done")->setVisible(true);
        paintDesign(keys::styleSelected.get(), n);
    }
}

void TailoringScene::tapPanelDone(engine::Point p) {
    engine::Node* done = panelChild("done");
    if (!done->visible() || !hits(done, p)) return;
    done->setVisible(false);
    done->setScale(0);
    panelChild("colourGrid")->setScale(0);
    panelChild("grid")->setScale(0);
    for (int i = 0; i < 6; ++i) panelChild("gridDress" + std::to_string(i))->setScale(0);
    const int s = keys::styleSelected.get();
    play(customer_.panelDone);
    playDesign("chalkCome", s);
    after({{ChalkGateAfterDone, [this, s] {
                chalkGate = true;
                playDesign("chalkAni", s, true);
            }}});
}

void TailoringScene::chalk(engine::Point p) {
    if (!chalkGate || !hits(panelChild("chalk"), p)) return;
    if (customer_.stopBeforePatternTools) stopAllEffect();
    playEffect("sounds/s_3_4_5_6/chalk.mp3", true);
    chalkGate = false;
    playDesign("chalkW", keys::styleSelected.get());
    after({{ChalkingSeconds,
            [this] {
                stopAllEffect();
                play(customer_.chalked);
                playDesign("scissorCome", keys::styleSelected.get());
            }},
           {PatternGateAfterChalk, [this] {
                patternCutGate = true;
                playDesign("scissorAni", keys::styleSelected.get(), true);
            }}});
}

void TailoringScene::cutPattern(engine::Point p) {
    if (!patternCutGate || !hits(panelChild("scissor"), p)) return;
    patternCutGate = false;
    if (customer_.stopBeforePatternTools) stopAllEffect();
    playDesign("scissorW", keys::styleSelected.get());
    playEffect("sounds/s_3_4_5_6/scissor_Loop.mp3", true);
    after({{PatternCuttingSeconds,
            [this] {
                stopAllEffect();
                play(customer_.patternCut);
                timeline_->play("part2Back", false);
            }},
           {MachineAfterPanel, [this] {
                play(customer_.machineArrives);
                timeline_->play("machineCome", false);
                needleGate = true;
            }}});
}
