#pragma once
// The shop front where the player chooses the next customer: the mother, the girl, the boy and the
// father idle between two poses, clouds and a balloon drift behind. A tap on a customer opens
// that customer's order; the home button goes back to the main menu. All four are always open.
// Node and timeline pointers are non-owning: the layer's tree holds them.
#include "engine/input/listeners.h"
#include "shell/load_ad.h"

namespace engine {
class Emitter;
class Node;
class Scene;
class Sprite;
class Timeline;
}  // namespace engine

class exitMenu;

class GamePlaySceneSelection : public loadAd {
public:
    GamePlaySceneSelection() = default;
    ~GamePlaySceneSelection() override;
    const char* className() const override { return "GamePlaySceneSelection"; }
    static GamePlaySceneSelection* create();  // null when the set-up fails
    static engine::Scene* createScene();

    bool init();
    void enter() override;
    void entered() override;
    bool touchBegan(const engine::Touch& touch);
    void touchMoved(const engine::Touch& touch);
    void touchEnded(const engine::Touch& touch);
    void accelerated(const engine::Motion& motion);

private:
    engine::Node* layout_ = nullptr;
    engine::Timeline* timeline_ = nullptr;
    engine::Node* clouds_ = nullptr;
    engine::Timeline* cloudsTimeline_ = nullptr;
    engine::Node* mom_ = nullptr;
    engine::Node* dad_ = nullptr;
    engine::Node* girl_ = nullptr;
    engine::Node* boy_ = nullptr;
    engine::Timeline* momTimeline_ = nullptr;
    engine::Timeline* dadTimeline_ = nullptr;
    engine::Timeline* girlTimeline_ = nullptr;
    engine::Timeline* boyTimeline_ = nullptr;
    engine::Sprite* homeButton_ = nullptr;
    engine::Emitter* clickParticle_ = nullptr;
    engine::Emitter* moveParticle_ = nullptr;
    engine::Emitter* effects_[4] = {};      // placed and stopped, never used
    exitMenu* exitDialog_ = nullptr;
    bool leaving_ = false;                  // the father has been chosen
};
