#pragma once
// Story scene 1, the tailor girl's room: sweep the dust, wipe the wet spots, put five things into
// the basket; then breakfast at the table (nine foods in a fixed order), combing her hair, the
// bicycle ride, and the level-end popup for level 1. Home leads to the main menu, next to scene 2.
//
// Each task is armed by the last timed step of the one before it; the steps run on the layer, so
// leaving the scene cancels them. The chores are rows of the shared chore, the comb a row of the
// shared rub mechanics, the items a row of the shared basket, the foods rows of a table (chores in
// game_play_scene1.cpp, breakfast, comb and ride in scene1_breakfast.cpp). Node and timeline
// pointers are non-owning: the layer's tree holds them.
#include <array>

#include "story/basket.h"
#include "story/rub_tool.h"
#include "story/story_scene.h"

namespace engine {
class Node;
class Timeline;
}  // namespace engine

class GamePlayScene1 : public StoryScene {
public:
    static GamePlayScene1* create() { return createFrameLayer<GamePlayScene1>(); }
    static engine::Scene* createScene() { return createFrameScene<GamePlayScene1>(); }
    GamePlayScene1() = default;
    ~GamePlayScene1() override;
    const char* className() const override { return "GamePlayScene1"; }

    bool init();             // the set-up
    void entered() override; // the opening sequence

    static constexpr int Foods = 9;

    // The tasks, in the order they are armed (each has its ready and held flags).
    story::RubTool dustCleaner;
    story::RubTool wiper;
    story::Basket basket;                  // its latch is the breakfast latch
    std::array<bool, Foods> foodReady{};   // egg, bread, cookies 0-4, tea, juice
    story::RubTool comb;

protected:
    const char* nextSceneName() const override { return "GamePlayScene2"; }
    bool checkTasks(engine::Point layerPoint) override;
    void moveTools(engine::Point layerPoint) override;
    void releaseTools(engine::Point layerPoint) override;

private:
    void basketFilled();

    // Breakfast, comb and ride (scene1_breakfast.cpp).
    struct Food;
    static const Food foods_[Foods];
    void makeComb();
    void startBreakfast();
    void eat(engine::Point layerPoint);
    void serveNext(int eaten);
    void endBreakfast();
    void combed();
    void endRide();

    engine::Node* root_ = nullptr;
    engine::Timeline* mainTimeline_ = nullptr;
    engine::Timeline* clockTimeline_ = nullptr;
    engine::Node* breakfast_ = nullptr;          // "part2"
    engine::Timeline* breakfastTimeline_ = nullptr;
    engine::Node* roomGirl_ = nullptr;
    engine::Timeline* roomGirlTimeline_ = nullptr;
    engine::Node* tableGirl_ = nullptr;
    engine::Timeline* tableGirlTimeline_ = nullptr;
    engine::Node* ride_ = nullptr;               // "part3"
    engine::Timeline* rideTimeline_ = nullptr;
    engine::Node* cyclingGirl_ = nullptr;
    engine::Timeline* cyclingGirlTimeline_ = nullptr;
    engine::Node* hand_ = nullptr;               // "handP", the room's hint hand
    std::array<engine::Node*, Foods> foodNodes_{};
};
