// Dressing the customer: 1.17 s after the bag is handed over, the customer's bone tree gets the
// pictures of the design and colour in the store, shows and hides the pieces that design has, and
// the voice clip comes where the customer's row puts it. The trace and the tree must agree.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/tailoring/order_fixture.h"

namespace {

using tailoring_test::OrderFixture;

// One row of the table: the choices to play through, and what the single frame of dressing must
// then report and show.
struct Dressing {
    const char* scene;
    int design, colour;
    // Compared as a whole with what `seen` returns, so both the wording and the order of the
    // entries count.
    std::vector<std::string> seen;                      // effects, pictures and animations, in order
    // Paths start below mainBone. An empty list skips the visibility check for that row, while the
    // trace is still compared.
    std::vector<std::pair<std::string, bool>> visible;  // node under the customer, shown
};

// GoogleTest finds this operator when it prints the parameter of a failed case. Without it the
// struct would come out as raw bytes.
std::ostream& operator<<(std::ostream& out, const Dressing& d) {
    return out << d.scene << " design " << d.design << " colour " << d.colour;
}

// Every row has this sound directly before the animation below. The voice clip is what moves: it
// comes first, just before this sound, after the animation, or not at all.
const char* const Done = "effect sounds/completion.mp3";
const char* const Shown = "anim showCustomerNewDress";

// Must keep the format that `seen` gives to texture events: the word, the node's path and the
// file, with single spaces between.
std::string picture(const std::string& node, const std::string& file) { return "texture " + node + " " + file; }
std::string voice(int n) { return "effect sounds/dressing/" + std::to_string(n) + ".mp3"; }

// These prefixes are full node paths as the trace reports them, each ending in a slash. They are
// strings so that the plain character constants below can be added to them, and they stay above
// Cases because globals in one file are initialised in order.
const std::string Mom = "scene3/mom/mainBone/";
const std::string Girl = "scene4/babyGirl/mainBone/";
const std::string Boy = "scene5/babyBoy/mainBone/";
// The node in scene6 is called babyBoy as well, so only the first part of the path tells this
// prefix from the one above.
const std::string Dad = "scene6/babyBoy/mainBone/";
// The piece paths start below mainBone. They serve twice: after a prefix in a picture entry, and
// alone in the visibility lists.
const char* const Shirt = "shirtBone/shirt";
const char* const Right = "rightShoulderBone/rightShoulderDress";
const char* const Left = "leftShoulderBone/leftShoulderDress";
const char* const RightSleeve = "rightShoulderBone/rightArmBone/ra2";
const char* const LeftSleeve = "leftShoulderBone/leftArmBone/la2";

// In the machine pictures the folder carries the design, and the file name is a piece letter or
// two followed by the colour. Design 2 in colour 3 gives style2/s3.png and style2/p3.png.
const Dressing Cases[] = {
    {"GamePlayScene3", 2, 3,
     {voice(0), picture(Mom + "dress0Bone/newDress", "scene3/machine/style2/s3.png"),
      picture(Mom + "dress0Bone/dress1Bone/newDress", "scene3/machine/style2/p3.png"), Done, Shown},
     {{"dress0Bone/oldDress", false}, {"dress0Bone/newDress", true}, {"dress0Bone/dress1Bone/oldDress", false},
      {"dress0Bone/dress1Bone/newDress", true}}},
    {"GamePlayScene4", 1, 0,
     {picture(Girl + "upperDress", "scene4/machine/style1/s0.png"),
      picture(Girl + "lowerDress", "scene4/machine/style1/p0.png"), Done, Shown, voice(3)},
     {}},
    {"GamePlayScene5", 0, 4,
     {picture(Boy + Shirt, "scene5/machine/style0/s4.png"), picture(Boy + Right, "scene5/machine/style0/r4.png"),
      picture(Boy + Left, "scene5/machine/style0/l4.png"), voice(1), Done, Shown},
     {}},
    {"GamePlayScene5", 5, 2,
     {picture(Boy + Shirt, "scene5/machine/style5/s2.png"), picture(Boy + Right, "scene5/machine/style5/r2.png"),
      picture(Boy + Left, "scene5/machine/style5/l2.png"), voice(1), Done, Shown},
     {}},
    // Designs 2 to 4 of the boy have no shoulder pieces of their own: only the shirt changes.
    {"GamePlayScene5", 2, 1, {picture(Boy + Shirt, "scene5/machine/style2/s1.png"), voice(1), Done, Shown}, {}},
    {"GamePlayScene5", 3, 1, {picture(Boy + Shirt, "scene5/machine/style3/s1.png"), voice(1), Done, Shown}, {}},
    {"GamePlayScene5", 4, 1, {picture(Boy + Shirt, "scene5/machine/style4/s1.png"), voice(1), Done, Shown}, {}},
    // The father in design 4 has neither shoulder pieces nor sleeves.
    {"GamePlayScene6", 4, 2,
     {picture(Dad + Shirt, "scene6/machine/style4/s2.png"), Done, Shown},
     {{RightSleeve, false}, {LeftSleeve, false}, {Right, false}, {Left, false}}},
    {"GamePlayScene6", 0, 5,
     {picture(Dad + Shirt, "scene6/machine/style0/s5.png"), picture(Dad + Right, "scene6/machine/style0/r5.png"),
      picture(Dad + Left, "scene6/machine/style0/l5.png"), picture(Dad + RightSleeve, "scene6/machine/style0/ra5.png"),
      picture(Dad + LeftSleeve, "scene6/machine/style0/la5.png"), Done, Shown},
     {{RightSleeve, true}, {LeftSleeve, true}, {Right, true}, {Left, true}}},
    {"GamePlayScene6", 2, 0,
     {picture(Dad + Shirt, "scene6/machine/style2/s0.png"), picture(Dad + Right, "scene6/machine/style2/r0.png"),
      picture(Dad + Left, "scene6/machine/style2/l0.png"), picture(Dad + RightSleeve, "scene6/machine/style2/ra0.png"),
      picture(Dad + LeftSleeve, "scene6/machine/style2/la0.png"), Done, Shown},
     {{RightSleeve, true}, {LeftSleeve, true}, {Right, true}, {Left, true}}},
    {"GamePlayScene6", 3, 1,
     {picture(Dad + Shirt, "scene6/machine/style3/s1.png"), picture(Dad + Right, "scene6/machine/style3/r1.png"),
      picture(Dad + Left, "scene6/machine/style3/l1.png"), Done, Shown},
     {{RightSleeve, false}, {LeftSleeve, false}, {Right, true}, {Left, true}}},
};

class DressingTest : public OrderFixture, public ::testing::WithParamInterface<Dressing> {
protected:
    // Effects, pictures and animations reported since the last `forget`, as in the table.
    std::vector<std::string> seen() {
        // One pass over the whole trace keeps the three kinds interleaved as they happened. Asking
        // for each kind separately would lose where the voice falls among the pictures. Other
        // events are dropped.
        std::vector<std::string> out;
        for (const auto& e : driver_.events.events()) {
            if (e.ev == "effect") out.push_back("effect " + e.text("file"));
            if (e.ev == "texture") out.push_back("texture " + e.text("node") + " " + e.text("file"));
            if (e.ev == "anim") out.push_back("anim " + e.text("name"));
        }
        return out;
    }
    // The path comes from the running scene's own customer row, so the same test serves all four
    // scenes.
    engine::Node* customer() { return node(scene()->customer().customerNode); }
};

TEST_P(DressingTest, TheCustomerWearsTheStoredDesignAndColour) {
    const Dressing& d = GetParam();
    open(d.scene);
    tailoring_test::Choices choices;
    choices.design = d.design;
    choices.colour = d.colour;
    ASSERT_NO_FATAL_FAILURE(throughEntry());
    ASSERT_NO_FATAL_FAILURE(tableWork(choices));
    ASSERT_NO_FATAL_FAILURE(patternWork(choices));
    ASSERT_NO_FATAL_FAILURE(sewing(choices));
    // Each piece of money gets its own second before the next tap, and the bag is tapped only
    // after the third.
    for (int i = 0; i < 3; ++i) {
        tapNode("money" + std::to_string(i));
        until(1.0);
    }
    tapNode("shoppingBagFront");
    // At 30 frames a second 1.17 s is 35.1 frames, so the dressing is due on frame 36. This stops
    // at frame 35, and the single frame run below is the one under test.
    until(1.17 - 1.0 / 30);
    // Cleared right before that frame, so anything the dressing did too early is missing from the
    // list and fails the comparison.
    forget();
    driver_.frames(1);
    EXPECT_EQ(seen(), d.seen);

    engine::Node* bones = customer()->child("mainBone");
    for (const auto& [path, shown] : d.visible) EXPECT_EQ(bones->at(path)->visible(), shown) << path;
    // What the trace reported is what the tree shows.
    for (const auto& e : driver_.events.events("texture")) {
        // The reported paths begin with the scene's own node, so they are looked up from the
        // running scene and not from the customer. The null check must come before the picture is
        // read.
        engine::Node* dressed = menus_test::findPath(context_.stage.running(), e.text("node"));
        ASSERT_NE(dressed, nullptr) << e.text("node");
        EXPECT_EQ(engine::as<engine::Sprite>(dressed)->picture(), e.text("file"));
    }
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// The colour is not part of the name. Names must be unique, so a second row with the same scene
// and design would need it added.
INSTANTIATE_TEST_SUITE_P(Customers, DressingTest, ::testing::ValuesIn(Cases), [](const auto& info) {
    return std::string(info.param.scene) + "Design" + std::to_string(info.param.design);
});

// The machine and the bag take the choice of the first sewing tap; the customer the choice stored
// when dressed.
TEST_F(DressingTest, MachineAndBagFollowTheFirstSewingTapTheCustomerTheStoreLater) {
    // This is a plain TEST_F on the same fixture. It has no table row, so GetParam() must not be
    // called here.
    open("GamePlayScene5");
    tailoring_test::Choices choices;
    choices.design = 1;
    choices.colour = 2;
    ASSERT_NO_FATAL_FAILURE(throughEntry());
    ASSERT_NO_FATAL_FAILURE(tableWork(choices));
    ASSERT_NO_FATAL_FAILURE(patternWork(choices));
    ASSERT_NO_FATAL_FAILURE(sewing(choices));
    // Each of the three nodes must have been given exactly one picture, in colour 2. The bag's
    // file has no piece letter, just the colour number.
    EXPECT_EQ(picturesSetOn("stitchingMachineBack/dress0"),
              std::vector<std::string>{"scene5/machine/style1/s2.png"});
    EXPECT_EQ(picturesSetOn("stitchingMachineBack/dress1"),
              std::vector<std::string>{"scene5/machine/style1/p2.png"});
    EXPECT_EQ(picturesSetOn("shoppingBagBack/dress"), std::vector<std::string>{"scene5/bag/style1/2.png"});
    // Changed between sewing and handing over. The shirt then comes as s4 while its folder stays
    // style1, so colour is read from the store again at dressing.
    keys::colourSelected.set(4);
    ASSERT_NO_FATAL_FAILURE(handOver());
    EXPECT_EQ(picturesSetOn("shirtBone/shirt"), std::vector<std::string>{"scene5/machine/style1/s4.png"});
}

}  // namespace
