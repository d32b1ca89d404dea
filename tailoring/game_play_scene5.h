#pragma once
// The boy's order.
// Everything it does is the tailoring scene's; the customer row is all that is its own.
#include "tailoring/customers.h"
#include "tailoring/tailoring_scene.h"

class GamePlayScene5 : public TailoringScene {
public:
    GamePlayScene5() : TailoringScene(customers::boy) {}
    static GamePlayScene5* create() { return createFrameLayer<GamePlayScene5>(); }
    static engine::Scene* createScene() { return createFrameScene<GamePlayScene5>(); }
};
