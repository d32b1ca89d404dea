#pragma once
// The father's order: the last customer, whose entry asks for a rewarded video and whose popup
// shows the game end.
// Everything it does is the tailoring scene's; the customer row is all that is its own.
#include "tailoring/customers.h"
#include "tailoring/tailoring_scene.h"

class GamePlayScene6 : public TailoringScene {
public:
    GamePlayScene6() : TailoringScene(customers::father) {}
    static GamePlayScene6* create() { return createFrameLayer<GamePlayScene6>(); }
    static engine::Scene* createScene() { return createFrameScene<GamePlayScene6>(); }
};
