#include "tailoring/customers.h"

namespace customers {

namespace {

const Cue popup = sound("sounds/popup-come.mp3");
const Cue selection = sound("sounds/selection.mp3");
const Cue popClose = sound("sounds/pop_up_close.mp3");
const Cue done = completion();

using Show = DressChange::Show;

const char* const OldDress0 = "mainBone/dress0Bone/oldDress";
const char* const NewDress0 = "mainBone/dress0Bone/newDress";
const char* const OldDress1 = "mainBone/dress0Bone/dress1Bone/oldDress";
const char* const NewDress1 = "mainBone/dress0Bone/dress1Bone/newDress";
const char* const Shirt = "mainBone/shirtBone/shirt";
const char* const RightShoulder = "mainBone/rightShoulderBone/rightShoulderDress";
const char* const LeftShoulder = "mainBone/leftShoulderBone/leftShoulderDress";
const char* const RightSleeve = "mainBone/rightShoulderBone/rightArmBone/ra2";
const char* const LeftSleeve = "mainBone/leftShoulderBone/leftArmBone/la2";

}  // namespace

std::string voiceFile(int n) { return "sounds/dressing/" + std::to_string(n) + ".mp3"; }

const Customer mother = {
    "GamePlayScene3", "scene3.csb", "scene3DesignSelection.csb", "mom", "scene3Mom.csb", "scene3/",
    /*designPausedAtStart*/ false, /*sewingPasses*/ 2, "GamePlayScene4", /*level*/ 3,
    /*gameEnd*/ false, /*rewardedVideoAtEntry*/ false,
    // table work, rows A to K
    {sound("sounds/s_3_4_5_6/openingCloth.mp3")},
    {},
    {selection, done},
    {voice(0)},
    {done, voice(1), popup},
    {popup, voice(2), done},
    {popup, voice(3), done},
    /*stopBeforePickup*/ false, 100, 10, 1, 2,
    {},
    // pattern work
    {60, 945, 1650, 2535, 3400, 4350},
    {popup},
    /*stopBeforePatternTools*/ false,
    {popup, voice(4)},
    {done, voice(5), popClose},
    {popup},
    // sewing machine
    {done},
    {done},
    {done, voice(6)},
    {},
    {voice(7), done},
    {voice(8), done},
    // hand-over
    {9, 10, 11},
    {popup},
    {voice(0)},
    {
        {OldDress0, nullptr, Show::Hide, Always},
        {NewDress0, nullptr, Show::Show, Always},
        {OldDress1, nullptr, Show::Hide, Always},
        {NewDress1, nullptr, Show::Show, Always},
        {NewDress0, "/s", Show::Keep, AllDesigns},
        {NewDress1, "/p", Show::Keep, AllDesigns},
    },
    {},
    {},
};

const Customer girl = {
    "GamePlayScene4", "scene4.csb", "scene4DesignSelection.csb", "babyGirl", "scene4Girl.csb", "scene4/",
    false, 2, "GamePlayScene5", 4, false, false,
    {selection},
    {voice(0)},
    {},
    {},
    {popup, voice(1)},
    {popup, voice(2)},
    {voice(4), popup},
    true, 220, 200, 4, 6,
    {popup},
    {60, 945, 1650, 2545, 3400, 4350},
    {},
    true,
    {voice(7), done, popup},
    {voice(8), done},
    {},
    {},
    {done},
    {},
    {voice(9)},
    {voice(10), done},
    {voice(11), done, popClose},
    {0, 1, 2},
    {selection},
    {},
    {
        {"mainBone/upperDress", "/s", Show::Keep, AllDesigns},
        {"mainBone/lowerDress", "/p", Show::Keep, AllDesigns},
    },
    {},
    {voice(3)},
};

const Customer boy = {
    "GamePlayScene5", "scene5.csb", "scene5DesignSelection.csb", "babyBoy", "scene5Boy.csb", "scene5/",
    true, 1, "GamePlayScene6", 5, false, false,
    {selection},
    {},
    {},
    {voice(0)},
    {voice(1), popup},
    {voice(2), popup},
    {voice(3), popup},
    true, 220, 200, 2, 3,
    {popup},
    {60, 945, 1650, 2545, 3400, 4350},
    {},
    true,
    {voice(5), done, popup},
    {voice(7), done},
    {},
    {},
    {done},
    {},
    {voice(8)},
    {},
    {voice(9), done, popClose},
    {10, 11, 0},
    {selection},
    {},
    {
        {Shirt, "/s", Show::Keep, AllDesigns},
        {RightShoulder, "/r", Show::Keep, designs({0, 1, 5})},
        {LeftShoulder, "/l", Show::Keep, designs({0, 1, 5})},
    },
    {voice(1)},
    {},
};

const Customer father = {
    "GamePlayScene6", "scene6.csb", "scene6DesignSelection.csb", "babyBoy", "scene6Dad.csb", "scene6/",
    true, 1, "GamePlaySceneSelection", 6, true, true,
    {selection},
    {},
    {},
    {voice(0)},
    {voice(1), popup},
    {voice(2), popup},
    {voice(3), popup},
    true, 220, 200, 9, 10,
    {popup},
    {60, 945, 1650, 2545, 3400, 4350},
    {},
    true,
    {voice(3), done, popup},
    {done},
    {},
    {},
    {voice(4), done},
    {},
    {},
    {},
    {voice(5), done, popClose},
    {6, 7, 8},
    {selection},
    {},
    {
        {Shirt, "/s", Show::Keep, AllDesigns},
        // design 4 has neither shoulder pieces nor sleeves
        {RightSleeve, nullptr, Show::Hide, designs({4})},
        {LeftSleeve, nullptr, Show::Hide, designs({4})},
        {RightShoulder, nullptr, Show::Hide, designs({4})},
        {LeftShoulder, nullptr, Show::Hide, designs({4})},
        // the others have shoulder pieces; designs 0 and 2 sleeves too
        {RightShoulder, "/r", Show::Show, designs({0, 1, 2, 3, 5})},
        {LeftShoulder, "/l", Show::Show, designs({0, 1, 2, 3, 5})},
        {RightSleeve, "/ra", Show::Show, designs({0, 2})},
        {LeftSleeve, "/la", Show::Show, designs({0, 2})},
        {RightSleeve, nullptr, Show::Hide, designs({1, 3, 5})},
        {LeftSleeve, nullptr, Show::Hide, designs({1, 3, 5})},
    },
    {},
    {},
};

const std::array<const Customer*, 4>& all() {
    static const std::array<const Customer*, 4> rows = {&mother, &girl, &boy, &father};
    return rows;
}

}  // namespace customers
