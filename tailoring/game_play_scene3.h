#pragma once
// The mother's order: the first customer.
// Everything it does is the tailoring scene's; the customer row is all that is its own.
#include "tailoring/customers.h"
#include "tailoring/tailoring_scene.h"

class GamePlayScene3 : public TailoringScene {
public:
    GamePlayScene3() : TailoringScene(customers::mother) {}
    static GamePlayScene3* create() { return createFrameLayer<GamePlayScene3>(); }
    static engine::Scene* createScene() { return createFrameScene<GamePlayScene3>(); }
};
