// The sewing machine: a needle and a thread, each confirmed with the tick, then one or two sewing
// passes and the finishing sequence that brings in the payment.
#include <string>

#include "engine/layouts/layout.h"
#include "engine/nodes/sprite.h"
#include "shell/keys.h"
#include "tailoring/tailoring_scene.h"

namespace {

// The needle and the thread share one tick, so this pause also keeps the tap that confirms the
// needle from confirming the thread.
const double ThreadGateAfterTick = 0.5;
const double SewingAfterTick = 1.0;
const double SewingPassSeconds = 3.33;

// The finishing sequence, each step this long after the one before.
const double PaymentComesAfter = 1.0;
// These delays add up: the payment comes 1 s after finishing starts, the dress popup at 2 s, its
// closing at 5 s and the first payment gate at 6 s.
const double DressPopupAfter = 1.0;
const double DressPopupShown = 3.0;
const double FirstPaymentAfterPopup = 1.0;

using customers::isDesign;

}  // namespace

void TailoringScene::pickNeedle(engine::Point p) {
    engine::Node* grid = rootChild("containerGrid");
    // A pick leaves the gate open, so the needle can be changed until the tick is tapped.
    for (int h = 0; h < 4 && needleGate; ++h) {
        if (!hitsWithin(grid, grid->child("needle" + std::to_string(h)), p)) continue;
        rootSprite("stitchingMachineBack/needle")->setPicture("scene3/needle/" + std::to_string(h) + ".png");
        completionCue();
    }
    if (!needleGate || !hits(rootChild("tick"), p)) return;
    needleGate = false;
    play(customer_.needleTicked);
    after({{ThreadGateAfterTick, [this] {
                timeline_->play("tickClick0", false);
                threadGate = true;
            }}});
}

void TailoringScene::pickThread(engine::Point p) {
    engine::Node* grid = rootChild("containerGrid");
    // A pick changes two pictures with different names: thread 2 puts t2.png on the thread and
    // 2.png on the thread pad. As with the needle, it can be changed until the tick.
    for (int t = 0; t < 3 && threadGate; ++t) {
        if (!hitsWithin(grid, grid->child("thread" + std::to_string(t)), p)) continue;
        rootSprite("stitchingMachineBack/thread")->setPicture("scene3/thread/t" + std::to_string(t) + ".png");
        rootSprite("stitchingMachineBack/threadPad")->setPicture("scene3/thread/" + std::to_string(t) + ".png");
        play(customer_.threadPicked);
    }
    if (!threadGate || !hits(rootChild("tick"), p)) return;
    // Closed before the wait, so further taps on the tick or the threads do nothing while the
    // machine gets ready.
    threadGate = false;
    timeline_->play("tickClick1", false);
    play(customer_.threadTicked);
    after({{SewingAfterTick, [this] {
                play(customer_.sewingReady);
                timeline_->play("machineAni", true);
                sewGate1 = true;
            }}});
}

void TailoringScene::sew(engine::Point p) {
    engine::Node* machine = rootChild("machineRect");
    if (sewGate1 && hits(machine, p)) {
        sewGate1 = false;
        timeline_->play("machineW0", false);
        // The sound loops until the step at the end of the pass stops all effects.
        playEffect("sounds/sewing.mp3", true);
        // The garment takes the design and colour chosen by now.
        const int s = keys::styleSelected.get();
        const int c = keys::colourSelected.get();
        // Without a valid stored design the garment pictures stay as they are, but the sewing
        // still goes on. Inside this block the name machine is the picture folder, not the tapped
        // node.
        if (isDesign(s)) {
            const std::string colour = std::to_string(c), machine = customers::machinePictures(customer_, s);
            rootSprite("shoppingBagBack/dress")
                ->setPicture(customers::bagPictures(customer_, s) + "/" + colour + ".png");
            rootSprite("stitchingMachineBack/dress0")->setPicture(machine + "/s" + colour + ".png");
            rootSprite("stitchingMachineBack/dress1")->setPicture(machine + "/p" + colour + ".png");
        }
        // A customer with one pass goes straight to the finish. Any higher number gives exactly
        // one more pass, since only sewGate2 follows.
        if (customer_.sewingPasses > 1) {
            after({{SewingPassSeconds, [this] {
                        stopAllEffect();
                        play(customer_.secondPassReady);
                        timeline_->play("machineAni", true);
                        sewGate2 = true;
                    }}});
        } else {
            after({{SewingPassSeconds, [this] { finishSewing(); }}});
        }
    }
    // The tap that starts the first pass cannot also start this one, because sewGate2 opens 3.33 s
    // later. The garment pictures were set in the first pass and are kept.
    if (sewGate2 && hits(machine, p)) {
        sewGate2 = false;
        timeline_->play("machineW1", false);
        playEffect("sounds/sewing.mp3", true);
        after({{SewingPassSeconds, [this] { finishSewing(); }}});
    }
}

void TailoringScene::finishSewing() {
    // The looping machine sound has to stop before the finishing cues play, or the same call would
    // cut those off too.
    stopAllEffect();
    play(customer_.finishing);
    timeline_->play("machineBack", false);
    after({{PaymentComesAfter,
            [this] {
                playEffect("sounds/popup-come.mp3", false);
                timeline_->play("paymentCome", false);
            }},
           {DressPopupAfter,
            [this] {
                playEffect("sounds/popup-come.mp3", false);
                timeline_->play("popupCome", false);
                playEffect("sounds/dress_ready.mp3", false);
            }},
           {DressPopupShown,
            [this] {
                playEffect("sounds/pop_up_close.mp3", false);
                timeline_->play("popupBack", false);
            }},
           {FirstPaymentAfterPopup, [this] {
                // Opens the first item for pay, which opens the other gates one after another.
                // Until now taps on the money are ignored.
                moneyGate0 = true;
                timeline_->play("moneyToRMAni", true);
            }}});
}
