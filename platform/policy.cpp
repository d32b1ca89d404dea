#include "platform/policy.h"

#include "engine/actions/action.h"
#include "engine/engine.h"
#include "platform/splash.h"
#include "shell/keys.h"
#include "shell/screen_factory.h"

namespace {
const double SplashDelay = 0.4;   // seconds after the entering transition
}

engine::Scene* Policy::createScene() { return sceneWith(create()); }

Policy* Policy::create() {
    auto* layer = new Policy();
    return keptIfSetUp(layer, layer->init());
}

bool Policy::init() {
    engine::get().textures.clear();
    // Start values of every launch, in this order: no banner yet, sound on, touches open, banners
    // not yet allowed (the main menu allows them), the promotion rule.
    keys::scaleY.set(false);
    keys::adData.set(0);
    keys::soundState.set(true);
    keys::effectState.set(true);
    keys::firstStart.set(true);
    keys::touchState.set(true);
    keys::bannerAllowed.set(false);
    keys::useCase.set(2);
    keys::load.set(5);
    keys::show.set(1);
    return true;
}

void Policy::entered() {
    loadAd::entered();
    run(engine::chain(engine::wait(SplashDelay), engine::call([this] { runScene(Splash::createScene()); })));
}
