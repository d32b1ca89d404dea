// The hand-over: three payment items into the register, the shopping bag, the customer in the new
// clothes, and the level-end popup.
#include <string>

#include "engine/layouts/layout.h"
#include "engine/nodes/sprite.h"
#include "shell/keys.h"
#include "shell/level_up.h"
#include "tailoring/tailoring_scene.h"

namespace {

const double PaymentSeconds = 1.0;
// Counted from the tap on the bag; the popup's delay starts only after this one, so the popup
// comes 1.17 + 1.17 = 2.34 s after the tap.
const double DressedAfterBag = 1.17;
const double PopupAfterDressed = 1.17;

}  // namespace

// The index ties each gate to its item: entry i guards the node "money" + i, and pay opens entry i
// + 1 when item i has been paid.
bool TailoringScene::* const TailoringScene::moneyGates_[3] = {
    &TailoringScene::moneyGate0, &TailoringScene::moneyGate1, &TailoringScene::moneyGate2};

void TailoringScene::pay(engine::Point p) {
    for (int i = 0; i < 3; ++i) {
        const std::string item = "money" + std::to_string(i);
        if (!(this->*moneyGates_[i]) || !hits(rootChild(item), p)) continue;
        // Closed at once, so a second tap during the item's trip does not pay it twice. The next
        // gate opens only in the delayed step, so one tap cannot pay two items.
        this->*moneyGates_[i] = false;
        timeline_->play("moneyToRMW" + std::to_string(i), false);
        playEffect("sounds/s_3_4_5_6/dragCloth.mp3", false);
        // The index and the name are captured by value because the loop is over by the time this
        // step runs.
        after({{PaymentSeconds, [this, i, item] {
                    rootChild(item)->setOpacity(0);
                    completionCue();
                    voiceClip(customer_.paymentVoices[i]);
                    if (i < 2) {
                        this->*moneyGates_[i + 1] = true;
                        timeline_->play("moneyToRMAni", true);
                    } else {
                        // After item 2 there is no further money gate; the bag takes over as the
                        // next thing to tap.
                        bagGate = true;
                        timeline_->play("bagAndCustomerBackAni", true);
                    }
                }}});
    }
}

void TailoringScene::handOverBag(engine::Point p) {
    if (!bagGate || !hits(rootChild("shoppingBagFront"), p)) return;
    bagGate = false;
    timeline_->play("bagAndCustomerBackW", false);
    play(customer_.bagTapped);
    after({{DressedAfterBag, [this] { dressCustomer(); }}, {PopupAfterDressed, [this] { endLevel(); }}});
}

// The customer wears the design and colour stored now; the dress pieces are swapped into the
// bone tree's own nodes.
void TailoringScene::dressCustomer() {
    const int s = keys::styleSelected.get();
    const std::string colour = std::to_string(keys::colourSelected.get());
    const std::string pictures = customers::machinePictures(customer_, s);
    play(customer_.dressingStarts);
    for (const customers::DressChange& change : customer_.dressing) {
        // A row applies only to the designs it lists; for another design its piece stays
        // untouched.
        if (!customers::inDesigns(change.when, s)) continue;
        engine::Node* piece = customerNode_->at(change.path);
        // The file name is folder, part and colour joined as they are, with no slash added here. A
        // row without a part changes visibility only.
        if (change.part && customers::isDesign(s))
            engine::as<engine::Sprite>(piece)->setPicture(pictures + change.part + colour + ".png");
        // Keep leaves the piece as visible or hidden as it was.
        if (change.show != customers::DressChange::Show::Keep)
            piece->setVisible(change.show == customers::DressChange::Show::Show);
    }
    play(customer_.dressed);
    completionCue();
    timeline_->play("showCustomerNewDress", false);
    play(customer_.newDressShown);
}

void TailoringScene::endLevel() {
    playEffect("sounds/star-particles-2.mp3", false);
    playEffect("congratulation.mp3", false);
    playEffect("completion.mp3", false);
    LevelUp* popup = LevelUp::createLevelUp(nullptr, this, customer_.level);
    // Without a popup the level ends with the sounds alone.
    if (!popup) return;
    add(popup, LevelUp::ZOrder);
    if (customer_.gameEnd)
        popup->showGameEnd();
    else
        popup->showLevelEnd();
}
