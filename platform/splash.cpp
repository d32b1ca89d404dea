#include "platform/splash.h"

#include "engine/actions/action.h"
#include "engine/engine.h"
#include "engine/layouts/layout.h"
#include "shell/keys.h"
#include "shell/screen_factory.h"
#include "shell/scene_directory.h"

namespace {
const char* const LayoutFile = "splashLayer.csb";
const int LayoutZ = 20;
const double MainMenuDelay = 1.67;           // seconds after the entering transition
const char* const SplashSound = "sounds/splash.mp3";
const char* const NoPromotion = "NULL";      // what the promotion code reads as "nothing stored"

// An earlier launch's promotion data is forgotten, in this order: the rules and the picture paths,
// then the picture flags.
const keys::KeyValue EmptyPromotion[] = {
    {keys::rulesMetaResponce, NoPromotion},
    {keys::rulesExitMetaResponce, NoPromotion},
    {keys::exitImagePath, NoPromotion},
    {keys::adImagePath, NoPromotion},
    {keys::newImagePath, NoPromotion},
    {keys::laodingImages, true},
    {keys::downloadAdImageComplete, false},
    {keys::downloadExitImageComplete, false},
    {keys::downloadThumbImageComplete, false},
};

}  // namespace

engine::Scene* Splash::createScene() { return sceneWith(create()); }

Splash* Splash::create() {
    auto* layer = new Splash();
    return keptIfSetUp(layer, layer->init());
}

bool Splash::init() {
    engine::get().textures.clear();
    keys::write(EmptyPromotion);

    layout_ = engine::loadLayout(LayoutFile);
    timeline_ = engine::loadTimeline(LayoutFile);
    layout_->run(timeline_);   // attached, not played: the layout shows its first frame
    add(layout_, LayoutZ);
    setSceneScale(this);
    return true;
}

void Splash::entered() {
    loadAd::entered();
    disableSceneTouch();
    setSceneScale(this);
    playEffect(SplashSound, false);
    run(engine::chain(engine::wait(MainMenuDelay), engine::call([this] {
                          enableSceneTouch();
                          engine::get().input.removeAll();
                          runScene(newScene("MainMenu"));
                      })));
}
