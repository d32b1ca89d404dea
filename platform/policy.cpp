#include "platform/policy.h"

#include "engine/actions/action.h"
#include "engine/engine.h"
#include "platform/splash.h"
#include "shell/keys.h"
#include "shell/screen_factory.h"

namespace {

const double SplashDelay = 0.4;   // seconds after the entering transition

// Start values of every launch, in this order: no banner yet, sound on, touches open, banners
// not yet allowed (the main menu allows them), the promotion rule.
const keys::KeyValue LaunchValues[] = {
    {keys::scaleY, false},
    {keys::adData, 0},
    {keys::soundState, true},
    {keys::effectState, true},
    {keys::firstStart, true},
    {keys::touchState, true},
    {keys::bannerAllowed, false},
    {keys::useCase, 2},
    {keys::load, 5},
    {keys::show, 1},
};

}  // namespace

engine::Scene* Policy::createScene() { return sceneWith(create()); }

Policy* Policy::create() {
    auto* layer = new Policy();
    return keptIfSetUp(layer, layer->init());
}

bool Policy::init() {
    engine::get().textures.clear();
    keys::write(LaunchValues);
    return true;
}

void Policy::entered() {
    loadAd::entered();
    run(engine::chain(engine::wait(SplashDelay), engine::call([this] { runScene(Splash::createScene()); })));
}
