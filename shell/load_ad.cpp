/*
 * Asks the host for an interstitial: loadInterAd stores the layer, which showAd then registers as
 * the target of "onCloseReturn" before the request goes out.
 */
#include "shell/load_ad.h"

#include "engine/values/value.h"
#include "platform/ndk_helper.h"

loadAd::~loadAd() = default;

void loadAd::loadInterAd(engine::Node* layer, engine::Menu* menu) {
    adLayer_ = layer;
    menu_ = menu;
    showAd();
}

void loadAd::showAd() {
    // The group is emptied first, so repeated requests do not pile up entries.
    NDKHelper::RemoveSelectorsInGroup("AdSelectors");
    NDKHelper::AddSelector("AdSelectors", "onCloseReturn",
                           static_cast<NDKCallbackNode::Selector>(&loadAd::onCloseReturn), adLayer_);
    engine::Value* params = engine::Value::makeDictionary();
    params->set("bundleid", engine::Value::makeText("loadADMob"));
    SendMessageWithParams("loadAdMobInterstitial", params);
}

void loadAd::onCloseReturn(engine::Node*, void*) {}
