#include "platform/main_ad.h"

#include "engine/actions/action.h"
#include "engine/engine.h"
#include "engine/input/listeners.h"
#include "engine/layouts/layout.h"
#include "engine/nodes/menu.h"
#include "platform/ndk_helper.h"
#include "shell/keys.h"

namespace {

const engine::Point PanelPosition{320, 480};
const engine::Point DialogPosition{235, 480};
const engine::Point Middle{0.5f, 0.5f};
constexpr float OverlayGlobalZ = 20;
constexpr float LinkNudge = 6;          // the link text sits a little right of its layout place
constexpr int KeyPriority = 3;
constexpr double StartBlock = 4.0;      // touches refused after the overlay is made
constexpr double Settle = 0.5;          // a panel or dialog change, until touches come back

}  // namespace

mainAd* mainAd::createmainAd(engine::Menu* menu, engine::Node* layer) {
    auto* overlay = new mainAd();
    if (!overlay->init(menu, layer)) {
        overlay->cleanup();
        overlay->release();
        return nullptr;
    }
    overlay->releaseLater();
    return overlay;
}

mainAd::~mainAd() { dropKeyListener(); }

bool mainAd::init(engine::Menu* menu, engine::Node* layer) {
    hostMenu_ = menu;
    hostLayer_ = layer;
    wasOnMain_ = keys::isOnMain.get();
    const bool adImage = keys::downloadAdImageComplete.get();
    const bool thumbImage = keys::downloadThumbImageComplete.get();

    engine::TouchListener* touch = engine::TouchListener::make();
    touch->swallow = true;
    touch->began = [this](const engine::Touch& t) { return onTouchBegan(t); };
    engine::get().input.addTouch(touch, this);

    keys::isAdShowing.set(false);
    exitShown_ = panelShown_ = panelClosedByKey_ = false;

    panel_ = engine::loadLayout("mainAdPort.csb");
    panel_->setPosition(PanelPosition);
    panel_->setAnchor(Middle);
    panel_->setGlobalZ(OverlayGlobalZ);
    add(panel_, 0);
    panelTimeline_ = engine::loadTimeline("mainAdPort.csb");
    panel_->run(panelTimeline_);
    panelTimeline_->pauseAt(0);

    ad_ = panel_->child("ad");
    adCross_ = panel_->at("ad/cross");
    newImg_ = panel_->child("newImg");
    newAppImages_ = panel_->at("newImg/newAppImages");
    privacyBtn_ = panel_->child("privacyBtn");
    cross_ = panel_->at("modal/cross");
    link_ = panel_->at("modal/link");
    btnOk_ = panel_->at("modal/btnOk");
    link_->setPosition(link_->position() + engine::Point(LinkNudge, 0));

    if (!adImage) {
        ad_->setVisible(false);
        ad_->setOpacity(0);
    }
    if (!thumbImage) {
        newImg_->setVisible(false);
        newImg_->setOpacity(0);
    }

    // The exit dialog's set-up opens the gate and clears the block, so it comes first: the menu must
    // refuse touches for the overlay's first seconds.
    loadDefault2();
    blocked_ = true;
    disableSceneTouch();
    run(engine::chain(engine::wait(StartBlock), engine::call([this] {
                          blocked_ = false;
                          enableSceneTouch();
                      })));
    return true;
}

void mainAd::loadDefault2() {
    enableSceneTouch();
    blocked_ = false;
    exitShown_ = false;

    keyListener_ = engine::KeyListener::make();
    keyListener_->released = [this](engine::Key key) { onKeyReleased(key); };
    engine::get().input.addKey(keyListener_.get(), KeyPriority);

    dialog_ = engine::loadLayout("exitMenu.csb");
    dialog_->setPosition(DialogPosition);
    dialog_->setAnchor(Middle);
    dialog_->setGlobalZ(OverlayGlobalZ);
    add(dialog_, 0);
    dialogTimeline_ = engine::loadTimeline("exitMenu.csb");
    dialog_->run(dialogTimeline_);
    dialogTimeline_->pauseAt(0);
    bg_ = dialog_->child("bg");
    yes_ = bg_->child("yes");
    no_ = bg_->child("no");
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
    const engine::Point q = bg_->toLocal(p);
    if (no_->bounds().contains(q)) closeDialog(true);
    if (yes_->bounds().contains(q)) {
        engine::get().exitProgram(0);
        return false;
    }
    return false;  // never claimed: the menu's own handler sees the touch too
}

void mainAd::onKeyReleased(engine::Key key) {
    if (key != engine::Key::Back && key != engine::Key::Backspace) return;

    if (!privacyBtn_->visible() && !panelClosedByKey_) {
        panelClosedByKey_ = true;
        closePanel();
    } else if (!exitShown_) {
        if (!panelShown_) {
            dialogTimeline_->play("exitIn", false);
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
    dialogTimeline_->play("exitOut", false);
    afterSettle(false);
}

void mainAd::afterSettle(bool clearAdShowing) {
    run(engine::chain(engine::wait(Settle), engine::call([this, clearAdShowing] {
                          enableSceneTouch();
                          if (clearAdShowing) keys::isAdShowing.set(false);
                          enableHostMenu(true);
                      })));
}

void mainAd::enableHostMenu(bool on) {
    if (hostMenu_) hostMenu_->setEnabled(on);
}

void mainAd::cleanup() {
    dropKeyListener();
    loadAd::cleanup();
}

void mainAd::dropKeyListener() {
    if (keyListener_ && engine::hasContext()) engine::get().input.remove(keyListener_.get());
}
