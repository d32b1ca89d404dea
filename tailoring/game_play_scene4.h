#pragma once
// The girl's order.
// Everything it does is the tailoring scene's; the customer row is all that is its own.
#include "tailoring/customers.h"
#include "tailoring/tailoring_scene.h"

class GamePlayScene4 : public TailoringScene {
public:
    GamePlayScene4() : TailoringScene(customers::girl) {}
    static GamePlayScene4* create() { return createFrameLayer<GamePlayScene4>(); }
    static engine::Scene* createScene() { return createFrameScene<GamePlayScene4>(); }
};
