// Scene 2's sorting: five things into the basket, the two display dummies in order, seven tools
// into the tool box.
#include <iterator>

#include "engine/actions/action.h"
#include "engine/layouts/layout.h"
#include "engine/nodes/node.h"
#include "story/game_play_scene2.h"

namespace {

// Five points to go with the count of 5 in BasketItems. The count is written out by hand there, so
// an item added to one has to be added to the other.
const engine::Point BasketHomes[] = {
    {114.82f, 350.02f}, {50.61f, 274.09f}, {397.83f, 183.91f}, {285.42f, 284.22f}, {272.49f, 353.49f},
};
// Seven points for the count of 7 in BoxItems, under the same rule.
const engine::Point BoxHomes[] = {
    {380.11f, 367.61f}, {355.99f, 409.04f}, {399.19f, 407.99f}, {436.71f, 409.45f},
    {544.69f, 421.06f}, {581.14f, 369.83f}, {45.98f, 183.38f},
};
const story::BasketRow BasketItems = {.itemPrefix = "basketItem", .count = 5, .homes = BasketHomes,
                                      .container = "basketFront", .landing = "basketItemW", .shown = "basketItemW",
                                      .picturePrefix = "scene2/item", .blink = "basketItemBlink"};
const story::BasketRow BoxItems = {.itemPrefix = "boxItem", .count = 7, .homes = BoxHomes,
                                   .container = "boxFront", .landing = "toolBoxW", .shown = "boxItemW",
                                   .picturePrefix = "scene2/boxitem", .blink = "toolBoxBlink"};

const double DressedStepAfter = 0.5;  // from a dressed dummy to the next task's hint
// Waited after basketBack, toolBoxCome and toolBoxBack start, because the step that follows plays
// something else on the same shopTimeline_.
const double NextPanelAfter = 1.0;

}  // namespace

// A display dummy: the dress dragged onto it and where the dress goes back when dropped elsewhere.
struct GamePlayScene2::Dummy {
    const char* dress;
    const char* zone;       // the dummy's body: the dress goes on when their boxes meet
    const char* dressed;    // shown once the dress is on
    engine::Point returnPoint;
    const char* voice;
    const char* hint;       // shop timeline, looped, while the dress waits
    void (GamePlayScene2::*next)();  // 0.5 s after the dress is on
};

// The index is also the order of play: row 0 leads to armDummy1, row 1 to bringToolBox. The table
// is static, so the delayed steps below can keep references to its rows after the method that
// queued them has returned.
const GamePlayScene2::Dummy GamePlayScene2::dummies_[2] = {
    {.dress = "earthDress0", .zone = "drect0", .dressed = "finalDummyDress0", .returnPoint = {89.69f, 411.41f},
     .voice = "sounds/dressing/8.mp3", .hint = "dummyDress0Ani", .next = &GamePlayScene2::armDummy1},
    {.dress = "earthDress1", .zone = "drect1", .dressed = "finalDummyDress1", .returnPoint = {149.96f, 342.11f},
     .voice = "sounds/dressing/7.mp3", .hint = "dummyDress1Ani", .next = &GamePlayScene2::bringToolBox},
};

// Needs shop_ and shopTimeline_ to be set already. The two callbacks are the ends of the chain: a
// filled basket opens the dummies, the last dummy brings the tool box, and a filled tool box
// brings the dress-up button.
void GamePlayScene2::makeSorting() {
    basket = story::Basket(*this, BasketItems, shop_, shopTimeline_, [this] { basketFilled(); });
    // dresses_, dressZones_, dressedDummies_, dressSlides_, dummyReady and dummyHeld share the
    // index of dummies_.
    for (size_t d = 0; d < std::size(dummies_); ++d) {
        dresses_[d] = shop_->child(dummies_[d].dress);
        dressZones_[d] = shop_->child(dummies_[d].zone);
        dressedDummies_[d] = shop_->child(dummies_[d].dressed);
    }
    toolBox = story::Basket(*this, BoxItems, shop_, shopTimeline_, [this] { toolBoxFilled(); });
}

void GamePlayScene2::basketFilled() {
    playEffect("popup-come.mp3", false);
    shopTimeline_->play("basketBack", false);
    after({{NextPanelAfter, [this] {
                // Set only in the delayed step, so the first dress cannot be picked up while the
                // basket is still being taken away.
                dummyReady[0] = true;
                shopTimeline_->play(dummies_[0].hint, true);
            }}});
}

// --- the dummies -----------------------------------------------------------------------------

void GamePlayScene2::pickUpDummies(engine::Point p) {
    for (size_t d = 0; d < std::size(dummies_); ++d) {
        // The flags set here open one dress at a time: dressed() closes dummy 0 before armDummy1
        // opens dummy 1.
        if (!dummyReady[d] || !touches(dresses_[d], p)) continue;
        // The catch comes before any drag, so that an earlier slide home does not pull against the
        // finger and its late step does not restart the hint while the dress is held.
        dressSlides_[d].caught(dresses_[d]);
        playEffect("sounds/selection.mp3", false);
        dummyHeld[d] = true;
        shopTimeline_->pause();
    }
}

void GamePlayScene2::dragDummies(engine::Point p) {
    for (size_t d = 0; d < std::size(dummies_); ++d) {
        if (!dummyHeld[d]) continue;
        dresses_[d]->setPosition(inShop(p));
        // The dress goes on in mid-drag, as soon as the two boxes overlap; neither the finger's
        // own position in the zone nor a release is needed.
        if (story::worldBox(dresses_[d]).intersects(story::worldBox(dressZones_[d])))
            dressed(static_cast<int>(d));
    }
}

void GamePlayScene2::dressed(int dummy) {
    const size_t d = static_cast<size_t>(dummy);
    // Both flags are cleared at once. Further moves of the same touch then skip this dress, and
    // releaseDummies does not send it home when the finger lifts.
    dummyReady[d] = false;
    dummyHeld[d] = false;
    dresses_[d]->setVisible(false);
    dressedDummies_[d]->setVisible(true);
    completionCue();
    playEffect(dummies_[d].voice, false);
    const Dummy& row = dummies_[d];
    after({{DressedStepAfter, [this, &row] { (this->*row.next)(); }}});
}

void GamePlayScene2::armDummy1() {
    dummyReady[1] = true;
    shopTimeline_->play(dummies_[1].hint, true);
}

// Follows the second dummy. The tool box is armed in the same delayed step that starts its blink,
// a second after the panel begins to arrive.
void GamePlayScene2::bringToolBox() {
    playEffect("popup-come.mp3", false);
    shopTimeline_->play("toolBoxCome", false);
    after({{NextPanelAfter, [this] {
                shopTimeline_->play("toolBoxBlink", true);
                toolBox.arm();
            }}});
}

void GamePlayScene2::releaseDummies() {
    for (size_t d = 0; d < std::size(dummies_); ++d) {
        if (!dummyHeld[d]) continue;
        // Only the hold ends here. dummyReady stays true, so a dress dropped short of its dummy
        // can be picked up again, even on its way back.
        dummyHeld[d] = false;
        stopAllEffect();
        playEffect("sounds/pop_up_close.mp3", false);
        const Dummy& row = dummies_[d];
        dressSlides_[d].send(*this, dresses_[d], row.returnPoint, [this, &row] {
            hand_->setOpacity(255);
            shopTimeline_->play(row.hint, true);
        });
    }
}

// --- the tool box ----------------------------------------------------------------------------

void GamePlayScene2::toolBoxFilled() {
    playEffect("popup-come.mp3", false);
    shopTimeline_->play("toolBoxBack", false);
    after({{NextPanelAfter,
            [this] {
                // The button's arrival is listed before its looped blink: both use shopTimeline_,
                // and the blink is the one meant to keep running.
                playEffect("popup-come.mp3", false);
                shopTimeline_->play("rackDressUpBtnCome", false);
            }},
           {NextPanelAfter, [this] { shopTimeline_->play("rackDressUpBtnBlink", true); }}});
}
