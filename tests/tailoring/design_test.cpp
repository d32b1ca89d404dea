// The design panel: the pieces arrive in the cloth's colour, a design tap shows the design and
// hides "done", a swatch recolours only the current design, and the stored choices (not the
// scene) decide what is recoloured and which animations play.
#include <string>

#include "tests/tailoring/order_fixture.h"

namespace {

using tailoring_test::OrderFixture;

// Passed to tableWork first, then expected as the colour number of every design that no swatch has
// touched. The choices passed beside it are all 0, so a picture built from one of those shows up
// as a mismatch.
const int Cloth = 1;

class DesignPanel : public OrderFixture {
protected:
    // A fatal failure during the entry ends this helper at once, so the table work never runs on a
    // scene that is still closed.
    void reachPanel(const char* sceneClass) {
        open(sceneClass);
        ASSERT_NO_FATAL_FAILURE(throughEntry());
        ASSERT_NO_FATAL_FAILURE(tableWork({Cloth, 0, 0, 0, 0}));
    }
    // Reads the picture from the node tree and not from the trace, so it gives the current state
    // even after `forget`.
    std::string piece(int design, int k) {
        return engine::as<engine::Sprite>(node("part2/piece" + std::to_string(design) + "_" + std::to_string(k)))
            ->picture();
    }
    // The path is fixed to scene3, so it fits GamePlayScene3 alone. expected(2, 3, 0) gives
    // "scene3/part2/style2/colour3/0.png".
    static std::string expected(int design, int colour, int k) {
        return "scene3/part2/style" + std::to_string(design) + "/colour" + std::to_string(colour) + "/" +
               std::to_string(k) + ".png";
    }
    bool doneShown() { return node("part2/done")->visible(); }
    void tapDesign(int s) { tapNode("part2/gridDress" + std::to_string(s)); }
    void tapColour(int n) { tapNode("part2/colourGrid/" + std::to_string(n)); }
};

TEST_F(DesignPanel, EveryDesignArrivesInTheClothsColour) {
    reachPanel("GamePlayScene3");
    for (int s = 0; s < customers::DesignCount; ++s) {
        for (int k = 0; k < 6; ++k) EXPECT_EQ(piece(s, k), expected(s, Cloth, k));
        EXPECT_EQ(engine::as<engine::Sprite>(node("part2/finalSketch" + std::to_string(s)))->picture(),
                  "scene3/part2/style" + std::to_string(s) + "/colour1/style.png");
    }
    EXPECT_EQ(picturesSetOn("_0").size(), 6u) << "each piece is set once, on arrival";
    EXPECT_FALSE(doneShown());
}

// Goes through two rounds of design and swatch, because the second round starts with a colour
// already stored and a design already recoloured.
TEST_F(DesignPanel, ADesignTapHidesDoneUntilAColourIsPickedAgain) {
    reachPanel("GamePlayScene3");
    tapDesign(2);
    EXPECT_TRUE(node("part2/colourGrid")->visible());
    EXPECT_EQ(node("part2/handP")->opacity(), 0);
    EXPECT_FALSE(doneShown());
    tapColour(3);
    EXPECT_TRUE(doneShown());
    for (int k = 0; k < 6; ++k) EXPECT_EQ(piece(2, k), expected(2, 3, k));

    // Colour 3 is still in the store at this point. It must neither bring "done" back nor spread
    // to design 4.
    tapDesign(4);
    EXPECT_FALSE(doneShown()) << "a design tap hides done again";
    EXPECT_EQ(keys::styleSelected.get(), 4);
    EXPECT_EQ(keys::colourSelected.get(), 3) << "the colour stays stored";
    EXPECT_TRUE(node("part2/piece4_0")->visible());
    EXPECT_FALSE(node("part2/piece2_0")->visible());
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(piece(2, k), expected(2, 3, k)) << "design 2 keeps its colour";
        EXPECT_EQ(piece(4, k), expected(4, Cloth, k)) << "design 4 shows the cloth's colour";
    }
    tapColour(5);
    EXPECT_TRUE(doneShown());
    for (int k = 0; k < 6; ++k) EXPECT_EQ(piece(4, k), expected(4, 5, k));
    EXPECT_EQ(piece(2, 0), expected(2, 3, 0)) << "only the current design is recoloured";
}

// The store is filled before the scene opens, so the panel starts with a valid design number that
// it has not shown itself.
TEST_F(DesignPanel, ASwatchBeforeAnyDesignOfThisOrderDoesNothing) {
    keys::styleSelected.set(5);  // left by an earlier order
    keys::colourSelected.set(4);
    reachPanel("GamePlayScene3");
    // Arriving at the panel sets pictures and plays sounds of its own. Without this, the checks
    // for an empty trace below would fail on those.
    forget();
    tapColour(2);
    EXPECT_FALSE(doneShown()) << "done offers a design the panel never showed";
    EXPECT_EQ(keys::colourSelected.get(), 4);
    EXPECT_TRUE(picturesSetOn("").empty()) << "the hidden design was recoloured";
    EXPECT_TRUE(effects().empty());

    // Design 5 is the number the store already held, so what makes the swatch answer now is the
    // tap that showed the design, not a new value.
    tapDesign(5);
    tapColour(2);
    EXPECT_TRUE(doneShown()) << "once a design is shown its colours answer";
    for (int k = 0; k < 6; ++k) EXPECT_EQ(piece(5, k), expected(5, 2, k));
}

TEST_F(DesignPanel, AStoredDesignOutOfRangeRecoloursNothingButTheChalkGateStillOpens) {
    reachPanel("GamePlayScene3");
    tapDesign(1);
    // Written straight to the store after design 1 was properly shown. Designs run from 0 to 5, so
    // 7 matches none, and the swatch must go by this value and not by the design on screen.
    keys::styleSelected.set(7);
    forget();
    tapColour(2);
    EXPECT_TRUE(picturesSetOn("").empty());
    tapNode("part2/done");
    until(1.0);
    EXPECT_TRUE(scene()->chalkGate);
    // The gate opens although no animation with "chalk" in its name was reported, so opening it
    // cannot depend on one.
    for (const std::string& name : anims()) EXPECT_EQ(name.find("chalk"), std::string::npos) << name;
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(DesignPanel, ASecondTapOnThePatternScissorDoesNothing) {
    reachPanel("GamePlayScene3");
    tapDesign(1);
    tapColour(0);
    tapNode("part2/done");
    until(1.0);
    tapNode("part2/chalk");
    until(7.66);
    tapNode("part2/scissor");
    // The second tap comes while the pattern work begun by the first is still under way, which is
    // when it could start the cutting twice.
    until(1.0);
    tapNode("part2/scissor");
    EXPECT_EQ(countAnim("scissorW1"), 1u);
    size_t loops = 0;
    // The trace is not cleared in this test, so the count also covers the scissor used on the
    // cloth during the table work. A repeated pattern cut would make it 3.
    for (const std::string& file : effects()) loops += file == "sounds/s_3_4_5_6/scissor_Loop.mp3";
    EXPECT_EQ(loops, 2u) << "once for the cloth, once for the pattern";
}

// The tiles and swatches answer every touch, so the layout must keep them out of reach while the
// panel is away, and once "done" has shrunk them.
TEST_F(DesignPanel, TilesAndSwatchesAreOutOfReachBeforeTheyComeAndAfterDone) {
    // Where the tiles and swatches are while the panel is in.
    reachPanel("GamePlayScene3");
    // Points are kept instead of node names, because the nodes are elsewhere or shrunk when these
    // places are tapped again. Six tiles and six swatches give twelve points.
    std::vector<engine::Point> places;
    for (int i = 0; i < 6; ++i) places.push_back(at("part2/gridDress" + std::to_string(i)));
    for (int n = 0; n < 6; ++n) places.push_back(at("part2/colourGrid/" + std::to_string(n)));

    // A new order: nothing there answers before the panel comes, after "done", or after it left.
    context_.stage.replace(newScene("GamePlayScene3"), 0);
    driver_.frames(1);
    // Waits past the 4.5 s entry. While the overlay is up the scene refuses touches, and the taps
    // below would then prove nothing.
    driver_.wait(4.6);
    // Clears the trace first, so the writes of the deliberate taps between calls do not count.
    // Only the two panel keys are checked, since a point may also lie over some other tool.
    auto tapEverywhere = [&](const char* when) {
        forget();
        for (engine::Point p : places) driver_.tap(p);
        for (const auto& e : driver_.events.events("store"))
            EXPECT_TRUE(e.text("key") != "styleSelected" && e.text("key") != "colourSelected")
                << e.text("key") << " written " << when;
    };
    // The table work is done in two halves here, so that the taps can fall between them, before
    // the panel is in.
    ASSERT_NO_FATAL_FAILURE(toPressing({}));
    tapEverywhere("before the panel came");
    ASSERT_NO_FATAL_FAILURE(pressing());
    tapDesign(1);
    tapColour(1);
    tapNode("part2/done");
    until(1.0);
    tapEverywhere("after done");
    tapNode("part2/chalk");
    until(7.66);
    tapNode("part2/scissor");
    until(15.0);
    tapEverywhere("after the panel left");
    // The only accepted choices are the two deliberate taps, so both keys must still hold 1 after
    // all the stray ones.
    EXPECT_EQ(keys::styleSelected.get(), 1);
    EXPECT_EQ(keys::colourSelected.get(), 1);
}

// A layout may put the swatches at small offsets inside their grid: once "done" has scaled the
// grid to nothing, no touch maps into it, so a tap where a swatch's own box would lie at the
// origin picks no colour.
TEST_F(DesignPanel, SwatchesNearTheirGridsOriginAnswerNoTapOnceShrunk) {
    reachPanel("GamePlayScene3");
    engine::Node* grid = node("part2/colourGrid");
    grid->setPosition({95, 545});
    for (int n = 0; n < 6; ++n) grid->child(std::to_string(n))->setPosition({40.0f + 66 * n, 30});
    tapDesign(1);
    tapColour(1);
    tapNode("part2/done");
    until(1.0);
    forget();
    for (int n = 0; n < 6; ++n) {
        const engine::Box box = grid->child(std::to_string(n))->bounds();
        driver_.tap({box.x + box.width / 2, box.y + box.height / 2});
    }
    EXPECT_EQ(keys::colourSelected.get(), 1);
    EXPECT_TRUE(picturesSetOn("").empty()) << "the design was repainted";
}

// Each customer's design timeline shows a design by stopping at its frame.
struct Frames {
    const char* scene;
    // Indexed by design number. The rows differ in one place: design 3 stops at 2535 in
    // GamePlayScene3 and at 2545 in the others.
    int frames[6];
};
const Frames FrameCases[] = {
    {"GamePlayScene3", {60, 945, 1650, 2535, 3400, 4350}},
    {"GamePlayScene4", {60, 945, 1650, 2545, 3400, 4350}},
    {"GamePlayScene5", {60, 945, 1650, 2545, 3400, 4350}},
    {"GamePlayScene6", {60, 945, 1650, 2545, 3400, 4350}},
};

// DesignPanel is already a test fixture, so only the parameter interface is added. TestWithParam
// would bring in a second testing::Test base.
class DesignFrames : public DesignPanel, public ::testing::WithParamInterface<Frames> {};

TEST_P(DesignFrames, EachDesignStopsTheTimelineAtItsFrame) {
    reachPanel(GetParam().scene);
    // The order jumps back and forth along the timeline, so a design must reach its frame from
    // either side and not only by playing on from the one before.
    for (int s : {3, 0, 5, 1, 4, 2}) {
        forget();
        tapDesign(s);
        // The whole list is compared, so one tap must report exactly one stop. Design 3 in
        // GamePlayScene3 gives just "2535".
        ASSERT_EQ(texts("anim-frame", "frame"), std::vector<std::string>{std::to_string(GetParam().frames[s])})
            << "design " << s;
        for (int other = 0; other < 6; ++other)
            EXPECT_EQ(node("part2/finalSketch" + std::to_string(other))->visible(), other == s);
    }
}

INSTANTIATE_TEST_SUITE_P(Customers, DesignFrames, ::testing::ValuesIn(FrameCases),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
