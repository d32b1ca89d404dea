#pragma once
// The popup that ends a level: its appear animation, then home, next and replay, each leading to a
// scene chosen from the level's number (0 intro, 1 scene 1, 3-6 the customer scenes). It is not a
// `loadAd`: no ad request, only the touch gate, scene switching and the sound manager.
//
// The caller adds it to its own layer at `ZOrder`, then calls `showLevelEnd` (or, for the
// father's scene, `showGameEnd`). Nodes and the timeline belong to the scene graph; the pointers
// here do not own.
#include "shell/animations.h"
#include "toolkit/music.h"

namespace engine {
class Menu;
class Node;
class Timeline;
struct Touch;
}  // namespace engine

class LevelUp : public Animations, public Music {
public:
    static constexpr int ZOrder = 20;    // in the layer that opens it
    static LevelUp* createLevelUp(engine::Menu* menu, engine::Node* layer, int level);
    static LevelUp* create(engine::Menu* menu, engine::Node* layer, int level);  // null on failure
    ~LevelUp() override;
    const char* className() const override { return "LevelUp"; }

    virtual bool init(engine::Menu* menu, engine::Node* layer, int level);
    void entered() override;             // nothing of its own
    bool onTouchBegan(const engine::Touch& touch);

    void showLevelEnd();                 // "ani1" with the completion sound; ready after 1.67 s
    void showGameEnd();                  // "ani2", no sound; ready after 1.17 s
    void runSceneNumber(int n);          // 0 intro, 1-6 gameplay scenes, 7 the selection; else nothing

    bool ready() const { return ready_; }
    int level() const { return level_; }

protected:
    LevelUp() = default;

private:
    struct Button {
        engine::Node* LevelUp::*node;
        bool whileShown;                 // tested only while the node is visible
        void (*target)(LevelUp& popup);  // switches to the scene the button leads to
    };
    static const Button buttons_[3];

    void leave();                        // every listener goes: the next scene registers its own

    engine::Node* parentLayer_ = nullptr;
    int level_ = 0;
    engine::Node* root_ = nullptr;       // "levelUp.csb"
    engine::Node* bg_ = nullptr;         // "black"/"bg": the buttons' space
    engine::Node* home_ = nullptr;
    engine::Node* next_ = nullptr;
    engine::Node* replay_ = nullptr;
    engine::Timeline* timeline_ = nullptr;
    bool ready_ = false;
};
