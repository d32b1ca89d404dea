#pragma once
// One customer's order, played as one scene: cloth, measuring, cutting, spraying and pressing at
// the table; design, colour, chalk and pattern cutting on the design panel; needle, thread and
// sewing at the machine; payment, the shopping bag and the dressed customer.
//
// The order is a chain of step gates: a gate opens from a timed step of the layer (so leaving the
// scene, which stops the layer's actions, cancels every pending step) and closes when its tool is
// used. The three choices of the order live in the store, not in the scene. Everything that
// differs between the four customers is the `customers::Customer` row the scene is made with.
// Node and timeline pointers are non-owning: the layer's tree holds them.
#include <cstdint>
#include <string>

#include "tailoring/customers.h"
#include "toolkit/game_scene_frame.h"
#include "toolkit/slide_home.h"

namespace engine {
class Node;
class Sprite;
class Timeline;
}  // namespace engine

class TailoringScene : public GameSceneFrame {
public:
    ~TailoringScene() override;
    const char* className() const override { return customer_.sceneClass; }
    const customers::Customer& customer() const { return customer_; }

    bool init();                          // the set-up
    void entered() override;              // the order starts 1 s later
    bool touchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;

    // The step gates, in the order of the steps.
    bool clothGate = false;
    bool measureGate = false;
    bool clothCutGate = false;
    bool sprayGate = false;
    bool ironGate = false;
    bool ironHeld = false;
    bool straightenerGate = false;
    bool straightenerHeld = false;
    bool chalkGate = false;
    bool patternCutGate = false;
    bool needleGate = false;
    bool threadGate = false;
    bool sewGate1 = false;
    bool sewGate2 = false;
    bool moneyGate0 = false;
    bool moneyGate1 = false;
    bool moneyGate2 = false;
    bool bagGate = false;
    int32_t rubCount = 0;                 // rubbing moves of the iron and the straightener

protected:
    explicit TailoringScene(const customers::Customer& customer);
    void entryAd() override;

private:
    // --- shared cues and lookups (tailoring_scene.cpp) --------------------------------------
    void play(const customers::Cues& cues);
    void voiceClip(int n);
    engine::Node* rootChild(const std::string& name);
    engine::Sprite* rootSprite(const std::string& path);
    engine::Node* panelChild(const std::string& name);
    engine::Sprite* panelSprite(const std::string& name);
    // A child's box tested against a point converted into its container's space.
    bool hitsWithin(engine::Node* container, engine::Node* child, engine::Point layerPoint) const;

    // --- table work (table_work.cpp) ---------------------------------------------------------
    void pickCloth(engine::Point p);
    void tapClothDone(engine::Point p);
    struct TableTap;                      // measuring, cutting and spraying, one row each
    static const TableTap tableTaps_[3];
    void tapTableTools(engine::Point p);
    // `seconds` from now (the sounds stopped first when asked) the customer's cues play and the
    // layout's `come` brings the next tool in; 1 s later its gate opens and its hint loops.
    void bringIn(double seconds, bool stopSounds, const customers::Cues& cues, const char* come,
                 bool TailoringScene::*gate, const char* hint);
    struct Tool;                          // the iron and the straightener, one row each
    static const Tool tools_[2];
    void pickUpTools(engine::Point p);
    void dragTools(engine::Point p);
    void rub(const Tool& tool);
    void toolComplete(const Tool& tool);
    void releaseTools();
    void ironDone();
    void straightenerDone();

    // --- pattern work (pattern_work.cpp) -----------------------------------------------------
    void panelArrives();
    void designHintStarts();
    void playDesign(const std::string& animation, int design, bool loop = false);
    void pickDesign(engine::Point p);
    void pickColour(engine::Point p);
    void paintDesign(int design, int colour);
    void tapPanelDone(engine::Point p);
    void chalk(engine::Point p);
    void cutPattern(engine::Point p);

    // --- sewing machine (sewing.cpp) ---------------------------------------------------------
    void pickNeedle(engine::Point p);
    void pickThread(engine::Point p);
    void sew(engine::Point p);
    void finishSewing();

    // --- hand-over (hand_over.cpp) -----------------------------------------------------------
    static bool TailoringScene::* const moneyGates_[3];
    void pay(engine::Point p);
    void handOverBag(engine::Point p);
    void dressCustomer();
    void endLevel();

    const customers::Customer& customer_;
    engine::Node* root_ = nullptr;
    engine::Timeline* timeline_ = nullptr;
    engine::Node* panel_ = nullptr;
    engine::Timeline* designTimeline_ = nullptr;
    engine::Node* customerNode_ = nullptr;
    engine::Timeline* customerTimeline_ = nullptr;
    engine::Node* tailorNode_ = nullptr;
    engine::Timeline* tailorTimeline_ = nullptr;
    engine::Node* lightNode_ = nullptr;
    engine::Timeline* lightTimeline_ = nullptr;
    bool clothChosen_ = false;            // "done" was tapped: the rack is shut for good
    bool designShown_ = false;            // a design tile was tapped in this order
    SlideHome ironSlide_;
    SlideHome straightenerSlide_;
};
