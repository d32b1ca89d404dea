/*
 * Makes room for a banner on a layer or asks the host for one, depending on two stored flags. A
 * loaded banner squeezes the layer at once; otherwise an allowed one leads to a request, and with
 * neither flag set the layer stays as it is.
 */
#include "shell/load_banner.h"

#include "engine/engine.h"
#include "engine/values/value.h"
#include "platform/ndk_helper.h"
#include "shell/banner_height.h"
#include "shell/keys.h"

loadBanner::~loadBanner() = default;

void loadBanner::setSceneScale(engine::Node* layer) {
    const bool bannerLoaded = keys::scaleY.get(false);
    const bool bannerAllowed = keys::bannerAllowed.get(false);
    if (bannerLoaded) {
        SendMessageWithParams("showAd", nullptr);
        // The banner height the host reports is in device pixels, like the screen's.
        const int screenPixels = bannerRoom::publishScreenPixels();
        const int bannerPixels = bannerRoom::onScreen(keys::adData.get(0), screenPixels);
        // With a 96-pixel banner on a 960-pixel screen the factor is 1 - 96/960 = 0.9. Without the
        // casts, integer division would give 0 here.
        const float factor = 1.0f - static_cast<float>(bannerPixels) / static_cast<float>(screenPixels);
        layer->setAnchor(engine::Point(0, 0));
        layer->setScaleY(factor);
    } else if (bannerAllowed) {
        // Stored before the call because setScale takes no argument and registers this member.
        bannerTarget_ = layer;
        setScale();
    }
}

void loadBanner::setScale() {
    engine::Value* params = engine::Value::makeDictionary();
    params->set("bundleid", engine::Value::makeText("loadADMob"));
    SendMessageWithParams("loadAdMobBanner", params);
    NDKHelper::RemoveSelectorsInGroup("bannerSel");
    NDKHelper::AddSelector("bannerSel", "returnFromBanner",
                           static_cast<NDKCallbackNode::Selector>(&loadBanner::returnFromBanner), bannerTarget_);
}

void loadBanner::returnFromBanner(engine::Node*, void*) {}
