#pragma once
// The tailor girl's morning: the alarm clock, the bathroom (soap, shower, towel, toothbrush, a
// glass of water) and dressing in four taps, ending with the level-end popup for level 0.
//
// Each task is armed by its ready flag, set only by the last timed step of the task before it, so
// the morning goes in one fixed order. The timed steps run on the layer: leaving the scene cancels
// whatever is pending. Node and timeline pointers are non-owning: the layer's tree holds them.
#include "story/rub_tool.h"
#include "story/story_scene.h"

namespace engine {
class Emitter;
class Node;
class Scene;
class Timeline;
}  // namespace engine

class GamePlaySceneIntro : public StoryScene {
public:
    static engine::Scene* createScene();
    static GamePlaySceneIntro* createGamePlaySceneIntro();  // null when the set-up fails
    ~GamePlaySceneIntro() override;
    const char* className() const override { return "GamePlaySceneIntro"; }

    bool init();
    void entered() override;  // the opening: text, then the alarm at 8.17 s

    // Ready flags of the tasks that are not tools; the tools carry their own.
    bool clockReady = false;
    bool showerReady = false;
    bool dressReady[4] = {false, false, false, false};
    story::RubTool soap, towel, brush, glass;

    engine::Timeline* mainTimeline() const { return mainTimeline_; }
    engine::Timeline* bathroomTimeline() const { return bathroomTimeline_; }
    engine::Timeline* bathroomGirlTimeline() const { return bathroomGirlTimeline_; }
    engine::Timeline* dressingGirlTimeline() const { return dressingGirlTimeline_; }

protected:
    template <class T> friend T* createFrameLayer();
    GamePlaySceneIntro() = default;
    const char* nextSceneName() const override { return "GamePlayScene1"; }
    bool checkTasks(engine::Point p) override;
    void moveTools(engine::Point p) override;
    void releaseTools(engine::Point p) override;

private:
    void makeTools();
    void makeSoap();
    void makeTowel();
    void makeBrush();
    void makeGlass();
    void drink();
    void wakeUp(engine::Point p);
    void shower(engine::Point p);
    void dress(engine::Point p);
    void levelEnd();
    engine::Node* face(const char* name);   // the bathroom girl's "mainBone/faceBone/<name>"
    engine::Node* bathroomChild(const char* name);

    engine::Node* root_ = nullptr;
    engine::Timeline* mainTimeline_ = nullptr;
    engine::Node* clock_ = nullptr;
    engine::Timeline* clockTimeline_ = nullptr;
    engine::Node* bathroom_ = nullptr;
    engine::Timeline* bathroomTimeline_ = nullptr;
    engine::Node* bathroomGirl_ = nullptr;
    engine::Timeline* bathroomGirlTimeline_ = nullptr;
    engine::Node* dressingGirl_ = nullptr;
    engine::Timeline* dressingGirlTimeline_ = nullptr;
    engine::Node* handP_ = nullptr;   // the bathroom's hint hand
    engine::Node* rect_ = nullptr;    // the bathroom's work zone, over the girl
};
