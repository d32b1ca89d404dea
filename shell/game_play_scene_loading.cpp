/*
 * Builds a loading picture whose bar runs on a timer started in init, so it shows elapsed time and
 * not real loading progress. The factories pass their arguments to init, which attaches the layout
 * first and then hangs a progress bar, made from the layout's own bar sprite, on the layout's
 * strip.
 */
#include "shell/game_play_scene_loading.h"

#include "engine/actions/action.h"
#include "engine/engine.h"
#include "engine/layouts/layout.h"
#include "engine/nodes/progress_bar.h"
#include "engine/nodes/sprite.h"
#include "shell/screen_factory.h"

namespace {

constexpr int RootZ = 200;
constexpr float OverlayGlobalZ = 200;   // above every other node of the scene
const engine::Point BarPosition{216.18f, 30.07f};
constexpr int BarZ = 7;
constexpr double FillSeconds = 4.0;

}  // namespace

GamePlaySceneLoading* GamePlaySceneLoading::createGamePlaySceneLoading(engine::Menu* menu,
                                                                       engine::Node* layer, int number) {
    return create(menu, layer, number);
}

GamePlaySceneLoading* GamePlaySceneLoading::create(engine::Menu* menu, engine::Node* layer, int number) {
    auto* overlay = new GamePlaySceneLoading();
    return keptIfSetUp(overlay, overlay->init(menu, layer, number));
}

GamePlaySceneLoading::~GamePlaySceneLoading() = default;

bool GamePlaySceneLoading::init(engine::Menu* menu, engine::Node* layer, int) {
    parentLayer_ = layer;
    parentMenu_ = menu;

    root_ = engine::loadLayout("Loading_0.csb");
    timeline_ = engine::loadTimeline("Loading_0.csb");
    root_->run(timeline_);
    add(root_, RootZ);
    root_->setGlobalZ(OverlayGlobalZ);

    // The layout must hold a child "strip" with a sprite "bar" inside it, since both are used
    // directly.
    engine::Node* strip = root_->child("strip");
    bar_ = engine::ProgressBar::make(engine::as<engine::Sprite>(strip->child("bar")));
    // Rate 1 across and 0 upwards, with the midpoint on the left edge, makes the bar grow
    // rightwards at full height.
    bar_->setRate({1, 0});
    bar_->setMidpoint({0, 0.5f});
    bar_->setPercent(0);
    bar_->setPosition(BarPosition);
    // Global z is not inherited: the bar made here needs the overlay's own to draw over the scene.
    bar_->setGlobalZ(OverlayGlobalZ);
    strip->add(bar_, BarZ);
    bar_->run(engine::fillTo(FillSeconds, 0, 100));
    return true;
}

void GamePlaySceneLoading::entered() { loadAd::entered(); }
