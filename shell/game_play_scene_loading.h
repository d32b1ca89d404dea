#pragma once
// The loading overlay every gameplay scene shows for its first seconds: the "Loading_0.csb" picture
// with a bar that fills in 4 s. It never removes itself; the scene hides it when its entry is over.
//
// Nodes, the timeline and the bar belong to the scene graph; the pointers here do not own.
#include "shell/load_ad.h"

namespace engine {
class Menu;
class Node;
class ProgressBar;
class Timeline;
}  // namespace engine

class GamePlaySceneLoading : public loadAd {
public:
    static GamePlaySceneLoading* createGamePlaySceneLoading(engine::Menu* menu, engine::Node* layer,
                                                            int number);
    static GamePlaySceneLoading* create(engine::Menu* menu, engine::Node* layer, int number);
    ~GamePlaySceneLoading() override;
    const char* className() const override { return "GamePlaySceneLoading"; }

    virtual bool init(engine::Menu* menu, engine::Node* layer, int number);  // the number is unused
    void entered() override;             // nothing of its own

    engine::ProgressBar* bar() const { return bar_; }

protected:
    GamePlaySceneLoading() = default;

private:
    engine::Node* parentLayer_ = nullptr;
    engine::Menu* parentMenu_ = nullptr;
    engine::Node* root_ = nullptr;       // "Loading_0.csb"
    engine::Timeline* timeline_ = nullptr;
    engine::ProgressBar* bar_ = nullptr;
};
