#include "platform/main_ad.h"

#include "engine/actions/action.h"
#include "engine/engine.h"
#include "engine/input/listeners.h"
#include "engine/layouts/layout.h"
#include "engine/nodes/menu.h"
#include "platform/ndk_helper.h"
#include "platform/overlay_layout.h"
#include "shell/keys.h"
#include "shell/parental_gate.h"
#include "shell/screen_factory.h"
#include "shell/touches.h"

namespace {

const engine::Point PanelCentre{320, 480};
const engine::Point DialogCentre{235, 480};
constexpr float LinkNudge = 6;          // the link text sits a little right of its layout place
constexpr double StartBlock = 4.0;      // touches refused after the overlay is made
constexpr double Settle = 0.5;          // a panel or dialog change, until touches come back

}  // namespace

mainAd* mainAd::createmainAd(engine::Menu* menu, engine::Node* layer) {
    auto* overlay = new mainAd();
    return keptIfSetUp(overlay, overlay->init(menu, layer));
}

bool mainAd::init(engine::Menu* menu, engine::Node* layer) {
    hostMenu_ = menu;
    hostLayer_ = layer;
    wasOnMain_ = keys::isOnMain.get();
    const bool adImage = keys::downloadAdImageComplete.get();
    const bool thumbImage = keys::downloadThumbImageComplete.get();

    listenForTouches(this, [this](const engine::Touch& t) { return onTouchBegan(t); });

    keys::isAdShowing.set(false);
    exitShown_ = panelShown_ = panelClosedByKey_ = false;

    const OverlayLayout panel = addOverlayLayout(this, "mainAdPort.csb", PanelCentre);
    panelTimeline_ = panel.timeline;
    ad_ = panel.root->child("ad");
    adCross_ = panel.root->at("ad/cross");
    newImg_ = panel.root->child("newImg");
    newAppImages_ = panel.root->at("newImg/newAppImages");
    privacyBtn_ = panel.root->child("privacyBtn");
    cross_ = panel.root->at("modal/cross");
    link_ = panel.root->at("modal/link");
    btnOk_ = panel.root->at("modal/btnOk");
    link_->setPosition(link_->position() + engine::Point(LinkNudge, 0));

    if (!adImage) {
        ad_->setVisible(false);
        ad_->setOpacity(0);
    }
    if (!thumbImage) {
        newImg_->setVisible(false);
        newImg_->setOpacity(0);
    }

    // A shown exit dialog keeps the gate shut whenever it would open again (here and after a panel
    // change), so the menu's play, privacy and sound buttons refuse touches under it; the dialog's
    // "no" and "yes" are tested while the gate is shut.
    //
    // The exit dialog's set-up opens the gate and clears the block, so it comes first: the menu must
    // refuse touches for the overlay's first seconds.
    loadDefault2();
    blocked_ = true;
    disableSceneTouch();
    run(engine::chain(engine::wait(StartBlock), engine::call([this] {
                          blocked_ = false;
                          if (!exitShown_) enableSceneTouch();
                      })));
    return true;
}

void mainAd::loadDefault2() {
    enableSceneTouch();
    blocked_ = false;
    exitShown_ = false;
    dialog_.listen([this] { onBack(); });
    dialog_.load(this, DialogCentre);
}

bool mainAd::onTouchBegan(const engine::Touch& touch) {
    if (blocked_) return false;
    const engine::Point p = touch.location;

    if (isSceneTouchEnable() && !exitShown_) {
        if (privacyBtn_->visible() && privacyBtn_->bounds().contains(p)) {
            openPanel();
            return false;
        }
        if ((cross_->bounds().contains(p) || btnOk_->bounds().contains(p)) && !privacyBtn_->visible()) {
            closePanel();
            return false;
        }
    }

    // Also while the gate is closed: the dialog's layout keeps its buttons out of reach until
    // "exitIn" brings them in.
    if (dialog_.onNo(p)) closeDialog(true);
    if (dialog_.onYes(p)) ParentalGate::ask(this, ExitDialog::quit);
    return false;  // never claimed: the menu's own handler sees the touch too
}

void mainAd::onBack() {
    if (!privacyBtn_->visible() && !panelClosedByKey_) {
        panelClosedByKey_ = true;
        closePanel();
    } else if (!exitShown_) {
        if (!panelShown_) {
            dialog_.play("exitIn");
            exitShown_ = true;
            SendMessageWithParams("hideAd", nullptr);
        }
        privacyBtn_->setVisible(false);
        panelShown_ = false;
        panelTimeline_->play("policyOutGoing", false);
        disableSceneTouch();
        enableHostMenu(false);
    } else {
        closeDialog(keys::isOnLoading.get() || wasOnMain_);
    }
}

void mainAd::openPanel() {
    disableSceneTouch();
    privacyBtn_->setVisible(false);
    link_->setVisible(true);
    panelTimeline_->play("policyInComing", false);
    keys::isAdShowing.set(true);
    panelShown_ = true;
    afterSettle(false);
}

void mainAd::closePanel() {
    disableSceneTouch();
    privacyBtn_->setVisible(false);  // once the panel has been up the button stays away
    link_->setVisible(false);
    panelShown_ = false;
    panelTimeline_->play("policyOutGoing", false);
    afterSettle(true);
}

void mainAd::closeDialog(bool hideBanner) {
    exitShown_ = false;
    if (hideBanner) SendMessageWithParams("hideAd", nullptr);
    dialog_.play("exitOut");
    afterSettle(false);
}

void mainAd::afterSettle(bool clearAdShowing) {
    run(engine::chain(engine::wait(Settle), engine::call([this, clearAdShowing] {
                          if (!exitShown_) enableSceneTouch();
                          if (clearAdShowing) keys::isAdShowing.set(false);
                          if (!exitShown_) enableHostMenu(true);
                      })));
}

void mainAd::enableHostMenu(bool on) {
    if (hostMenu_) hostMenu_->setEnabled(on);
}

void mainAd::cleanup() {
    dialog_.stopListening();
    loadAd::cleanup();
}
