#pragma once
// Story scene 2, the shop: the thumbprint opens the door, the player cleans the shop (dust
// cleaner, wiper, hand shower, towel), puts five things into a basket, dresses two display
// dummies in order, puts seven tools into the tool box, and then decorates the shop from a strip
// of thumbnails, as long as she likes. No popup: next leads to the customer selection, home to the
// main menu.
//
// Tasks are armed by the last timed step of the one before, run on the layer (leaving cancels
// them). The cleaning tools are rows of the shared chore, the basket and the tool box
// rows of the shared basket, the dummies rows of a table (opening and cleaning in
// game_play_scene2.cpp, sorting in scene2_sorting.cpp, decoration in scene2_decoration.cpp).
// Node and timeline pointers are non-owning: the layer's tree holds them.
#include <array>
#include <string>

#include "story/basket.h"
#include "story/rub_tool.h"
#include "story/story_scene.h"

namespace engine {
class Node;
class Sprite;
class Timeline;
}  // namespace engine

class GamePlayScene2 : public StoryScene {
public:
    static GamePlayScene2* create() { return createFrameLayer<GamePlayScene2>(); }
    static engine::Scene* createScene() { return createFrameScene<GamePlayScene2>(); }
    GamePlayScene2() = default;
    ~GamePlayScene2() override;
    const char* className() const override { return "GamePlayScene2"; }

    bool init();              // the set-up
    void entered() override;  // the opening sequence

    // The item grid: hides every thumbnail in use, then shows the selected row of the selected
    // page (here: the current category's six thumbnails).
    void gridFun();
    // A copy of `picture` flies from `source` to `target`, which then shows it; a voice plays, and
    // for categories 0 to 2 the completion sound and that category's dress burst. `index` is unused.
    void updateTexture(int category, const std::string& picture, engine::Sprite* source,
                       engine::Sprite* target, int index);

    // The tasks, in the order they are armed.
    bool thumbReady = false;
    story::RubTool dustCleaner;
    story::RubTool wiper;
    bool handShowerReady = false;
    story::RubTool towel;
    story::Basket basket;
    std::array<bool, 2> dummyReady{};
    std::array<bool, 2> dummyHeld{};
    story::Basket toolBox;

    // The decoration (free and repeatable once the buttons are in).
    static constexpr int Categories = 3;
    static constexpr int MaxPages = 10, MaxRows = 10, MaxItems = 10;
    int pages = 0, rowsPerPage = 0, itemsPerRow = 0;  // the grid in use
    int firstButton = 0, buttonCount = 0;
    int currentCategory = 0, currentRow = 0;          // the grid's selected page and row
    std::string chosenPicture;                        // the last path given to `updateTexture`
    engine::Sprite* thumbnail(int page, int row, int item) const {
        return thumbnails_[static_cast<size_t>(page)][static_cast<size_t>(row)][static_cast<size_t>(item)];
    }
    engine::Node* grid() const { return grid_; }

protected:
    const char* nextSceneName() const override { return "GamePlaySceneSelection"; }
    bool checkTasks(engine::Point layerPoint) override;
    void moveTools(engine::Point layerPoint) override;
    void releaseTools(engine::Point layerPoint) override;

private:
    // Opening and cleaning (game_play_scene2.cpp).
    void openDoor(engine::Point layerPoint);
    void shower(engine::Point layerPoint);

    // Sorting (scene2_sorting.cpp).
    struct Dummy;
    static const Dummy dummies_[2];
    void makeSorting();
    void basketFilled();
    void toolBoxFilled();
    void pickUpDummies(engine::Point layerPoint);
    void dragDummies(engine::Point layerPoint);
    void releaseDummies();
    void dressed(int dummy);
    void armDummy1();
    void bringToolBox();

    // Decoration (scene2_decoration.cpp).
    void makeDecoration();
    bool pressDecorationButton(engine::Point layerPoint);  // true when a button took the touch
    void pickThumbnail(engine::Point layerPoint);

    engine::Point inShop(engine::Point layerPoint) const;

    engine::Node* root_ = nullptr;
    engine::Timeline* mainTimeline_ = nullptr;
    engine::Node* shop_ = nullptr;                 // "part2"
    engine::Timeline* shopTimeline_ = nullptr;
    engine::Node* streetGirl_ = nullptr;
    engine::Timeline* streetGirlTimeline_ = nullptr;
    engine::Node* shopGirl_ = nullptr;
    engine::Timeline* shopGirlTimeline_ = nullptr;
    engine::Node* hand_ = nullptr;                 // the shop's hint hand "handP"
    engine::Node* thumbMachine_ = nullptr;
    engine::Node* thumbSign_ = nullptr;
    engine::Node* handShower_ = nullptr;
    std::array<engine::Node*, 2> dresses_{}, dressZones_{}, dressedDummies_{};
    std::array<SlideHome, 2> dressSlides_{};

    std::array<engine::Node*, Categories> buttons_{};
    engine::Node* grid_ = nullptr;
    std::array<engine::Sprite*, Categories> targets_{};
    std::array<std::string, Categories> folders_;
    std::array<std::array<std::array<engine::Sprite*, MaxItems>, MaxRows>, MaxPages> thumbnails_{};
};
