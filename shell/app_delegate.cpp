#include "shell/app_delegate.h"

#include "engine/engine.h"
#include "platform/ndk_helper.h"
#include "platform/policy.h"
#include "shell/banner_height.h"
#include "shell/keys.h"
#include "shell/search_folders.h"

namespace {

const char* const WindowName = "thisGame";
const engine::Extent DesignSize{640, 960};   // portrait, stretched to the screen (exact fit)
const double FrameInterval = 1.0 / 30;

}  // namespace

engine::SurfaceAttributes AppDelegate::surfaceAttributes() const {
    engine::SurfaceAttributes attributes;
    attributes.red = 8;
    attributes.green = 8;
    attributes.blue = 8;
    attributes.alpha = 8;
    attributes.depth = 24;
    attributes.stencil = 8;
    attributes.samples = 0;
    return attributes;
}

void AppDelegate::initSurfaceAttributes() { engine::get().view.attributes = surfaceAttributes(); }

bool AppDelegate::launched() {
    engine::Context& engine = engine::get();
    if (!engine.hasView()) engine.installView(WindowName);
    engine.stage.setStatsShown(false);
    engine.stage.setInterval(FrameInterval);
    engine.view.setDesign(DesignSize);
    bannerRoom::publishScreenPixels();  // before the banner request below: the report is clamped to it
    addSearchFolders(engine.files);

    // Making the first scene already resets its keys, so this launch's banner report (requested
    // below) can never be wiped by it.
    engine::Scene* first = Policy::createScene();
    keys::isAdLoaded.set(false);
    keys::statusExit.set(false);
    keys::touchStateParentScene.set(false);
    keys::unityAdLoaded.set(false);
    SendMessageWithParams("loadAdMobBanner", nullptr);
    engine.stage.runFirst(first);
    return true;
}

void AppDelegate::background() {
    engine::get().stage.stopLoop();
    engine::get().trace.report("background");
}

void AppDelegate::foreground() {
    engine::get().stage.startLoop();
    engine::get().trace.report("foreground");
}
