/*
 * Holds the data that lets one tailoring flow serve four customers: cue lists, thresholds,
 * timeline frames and the picture changes made when a customer is dressed. Shared cues and bone
 * paths come first, then one constant row per customer built from them. Each row's nextScene names
 * the scene class of the row after it, and the last leads to GamePlaySceneSelection. The small
 * string functions join a row's folder, a picture kind and a design number into a prefix, to which
 * a dressing row's part suffix belongs.
 */
#include "tailoring/customers.h"

namespace customers {

namespace {

// These must stay above the rows, which copy them into their cue lists: objects in one source file
// are initialised from top to bottom. The rows hold vectors filled at program start, so a static
// object in another file must not read them while it is being initialised itself.
const Cue popup = sound("sounds/popup-come.mp3");
const Cue selection = sound("sounds/selection.mp3");
const Cue popClose = sound("sounds/pop_up_close.mp3");
const Cue done = completion();

using Show = DressChange::Show;

const char* const OldDress0 = "mainBone/dress0Bone/oldDress";
const char* const NewDress0 = "mainBone/dress0Bone/newDress";
// dress1Bone hangs under dress0Bone, so the path to the second dress runs through both bones.
const char* const OldDress1 = "mainBone/dress0Bone/dress1Bone/oldDress";
const char* const NewDress1 = "mainBone/dress0Bone/dress1Bone/newDress";
const char* const Shirt = "mainBone/shirtBone/shirt";
const char* const RightShoulder = "mainBone/rightShoulderBone/rightShoulderDress";
const char* const LeftShoulder = "mainBone/leftShoulderBone/leftShoulderDress";
// The sleeve sits under the arm bone, beside the shoulder piece and not below it. Hiding the
// shoulder piece therefore leaves the sleeve as it was, and each needs a dressing row of its own.
const char* const RightSleeve = "mainBone/rightShoulderBone/rightArmBone/ra2";
const char* const LeftSleeve = "mainBone/leftShoulderBone/leftArmBone/la2";

}  // namespace

std::string voiceFile(int n) { return "sounds/dressing/" + std::to_string(n) + ".mp3"; }

// For mother and design 2 this gives "scene3/part2/style2". The folder must bring its own closing
// slash, and no slash follows the number because the part suffixes start with one. The number is
// not checked: a stored -1 would give "style-1", so callers test isDesign first where the design
// may be out of range.
std::string designPictures(const Customer& customer, int design) {
    return customer.folder + std::string("part2/style") + std::to_string(design);
}
// Serves the dressed customer as well as the machine: design 2 of mother with the part "/s" is
// "scene3/machine/style2/s".
std::string machinePictures(const Customer& customer, int design) {
    return customer.folder + std::string("machine/style") + std::to_string(design);
}
std::string bagPictures(const Customer& customer, int design) {
    return customer.folder + std::string("bag/style") + std::to_string(design);
}

// Each row names every field, in the order the struct declares them (the order an order plays).
const Customer mother = {
    // the scene as a whole
    .sceneClass = "GamePlayScene3",
    .rootLayout = "scene3.csb",
    .designLayout = "scene3DesignSelection.csb",
    .customerNode = "mom",
    .customerTimeline = "scene3Mom.csb",
    .folder = "scene3/",
    .designPausedAtStart = false,
    .sewingPasses = 2,
    .nextScene = "GamePlayScene4",
    .level = 3,
    .gameEnd = false,
    .rewardedVideoAtEntry = false,
    // table work, rows A to K
    .clothPicked = {sound("sounds/s_3_4_5_6/openingCloth.mp3")},
    .afterPick = {},
    .clothDone = {selection, done},
    .afterDone = {voice(0)},
    .measured = {done, voice(1), popup},
    .clothCut = {popup, voice(2), done},
    .sprayed = {popup, voice(3), done},
    .stopBeforePickup = false,
    .ironThreshold = 100,
    .straightenerThreshold = 10,
    .ironVoice = 1,
    .straightenerVoice = 2,
    .afterIron = {},
    // pattern work
    .designFrames = {60, 945, 1650, 2535, 3400, 4350},
    .panelDone = {popup},
    .stopBeforePatternTools = false,
    .chalked = {popup, voice(4)},
    .patternCut = {done, voice(5), popClose},
    .machineArrives = {popup},
    // sewing machine
    .needleTicked = {done},
    .threadPicked = {done},
    .threadTicked = {done, voice(6)},
    .sewingReady = {},
    .secondPassReady = {voice(7), done},
    .finishing = {voice(8), done},
    // hand-over
    .paymentVoices = {9, 10, 11},
    .bagTapped = {popup},
    .dressingStarts = {voice(0)},
    .dressing =
        {
            {.path = OldDress0, .part = nullptr, .show = Show::Hide, .when = Always},
            {.path = NewDress0, .part = nullptr, .show = Show::Show, .when = Always},
            {.path = OldDress1, .part = nullptr, .show = Show::Hide, .when = Always},
            {.path = NewDress1, .part = nullptr, .show = Show::Show, .when = Always},
            {.path = NewDress0, .part = "/s", .show = Show::Keep, .when = AllDesigns},
            {.path = NewDress1, .part = "/p", .show = Show::Keep, .when = AllDesigns},
        },
    .dressed = {},
    .newDressShown = {},
};

// Two sewing passes, as for mother, so secondPassReady has cues to play. The dressing differs:
// both rows only change a picture and leave visibility alone, and both are limited to AllDesigns,
// which is bits 0 to 5. A stored design of 6 therefore changes nothing here, while mother's Always
// rows would still swap the old dress for the new one.
const Customer girl = {
    // the scene as a whole
    .sceneClass = "GamePlayScene4",
    .rootLayout = "scene4.csb",
    .designLayout = "scene4DesignSelection.csb",
    .customerNode = "babyGirl",
    .customerTimeline = "scene4Girl.csb",
    .folder = "scene4/",
    .designPausedAtStart = false,
    .sewingPasses = 2,
    .nextScene = "GamePlayScene5",
    .level = 4,
    .gameEnd = false,
    .rewardedVideoAtEntry = false,
    // table work, rows A to K
    .clothPicked = {selection},
    .afterPick = {voice(0)},
    .clothDone = {},
    .afterDone = {},
    .measured = {popup, voice(1)},
    .clothCut = {popup, voice(2)},
    .sprayed = {voice(4), popup},
    .stopBeforePickup = true,
    .ironThreshold = 220,
    .straightenerThreshold = 200,
    .ironVoice = 4,
    .straightenerVoice = 6,
    .afterIron = {popup},
    // pattern work
    .designFrames = {60, 945, 1650, 2545, 3400, 4350},
    .panelDone = {},
    .stopBeforePatternTools = true,
    .chalked = {voice(7), done, popup},
    .patternCut = {voice(8), done},
    .machineArrives = {},
    // sewing machine
    .needleTicked = {},
    .threadPicked = {done},
    .threadTicked = {},
    .sewingReady = {voice(9)},
    .secondPassReady = {voice(10), done},
    .finishing = {voice(11), done, popClose},
    // hand-over
    .paymentVoices = {0, 1, 2},
    .bagTapped = {selection},
    .dressingStarts = {},
    .dressing =
        {
            {.path = "mainBone/upperDress", .part = "/s", .show = Show::Keep, .when = AllDesigns},
            {.path = "mainBone/lowerDress", .part = "/p", .show = Show::Keep, .when = AllDesigns},
        },
    .dressed = {},
    .newDressShown = {voice(3)},
};

// With a single sewing pass there is no second one to announce, so secondPassReady stays empty.
// designs({0, 1, 5}) is 1 + 2 + 32 = 35. For design 4 the test is 35 & 16 = 0, so the shoulder
// rows are passed over and, as with designs 2 and 3, only the shirt gets a new picture.
const Customer boy = {
    // the scene as a whole
    .sceneClass = "GamePlayScene5",
    .rootLayout = "scene5.csb",
    .designLayout = "scene5DesignSelection.csb",
    .customerNode = "babyBoy",
    .customerTimeline = "scene5Boy.csb",
    .folder = "scene5/",
    .designPausedAtStart = true,
    .sewingPasses = 1,
    .nextScene = "GamePlayScene6",
    .level = 5,
    .gameEnd = false,
    .rewardedVideoAtEntry = false,
    // table work, rows A to K
    .clothPicked = {selection},
    .afterPick = {},
    .clothDone = {},
    .afterDone = {voice(0)},
    .measured = {voice(1), popup},
    .clothCut = {voice(2), popup},
    .sprayed = {voice(3), popup},
    .stopBeforePickup = true,
    .ironThreshold = 220,
    .straightenerThreshold = 200,
    .ironVoice = 2,
    .straightenerVoice = 3,
    .afterIron = {popup},
    // pattern work
    .designFrames = {60, 945, 1650, 2545, 3400, 4350},
    .panelDone = {},
    .stopBeforePatternTools = true,
    .chalked = {voice(5), done, popup},
    .patternCut = {voice(7), done},
    .machineArrives = {},
    // sewing machine
    .needleTicked = {},
    .threadPicked = {done},
    .threadTicked = {},
    .sewingReady = {voice(8)},
    .secondPassReady = {},
    .finishing = {voice(9), done, popClose},
    // hand-over
    .paymentVoices = {10, 11, 0},
    .bagTapped = {selection},
    .dressingStarts = {},
    .dressing =
        {
            {.path = Shirt, .part = "/s", .show = Show::Keep, .when = AllDesigns},
            {.path = RightShoulder, .part = "/r", .show = Show::Keep, .when = designs({0, 1, 5})},
            {.path = LeftShoulder, .part = "/l", .show = Show::Keep, .when = designs({0, 1, 5})},
        },
    .dressed = {voice(1)},
    .newDressShown = {},
};

// The last order: gameEnd is set and the next button leads back to the selection. Each sleeve has
// three dressing rows, for the sets 16 (design 4), 5 (0 and 2) and 42 (1, 3 and 5). They add up to
// 63, which is AllDesigns, without overlapping, so a valid design meets exactly one row per sleeve
// and its visibility is set whatever it was before. The shoulder rows split the same way, 16 + 47.
// Design 2 shows shoulders and sleeves, design 3 shoulders only. Keep the sets complete and
// separate when changing them.
const Customer father = {
    // the scene as a whole
    .sceneClass = "GamePlayScene6",
    .rootLayout = "scene6.csb",
    .designLayout = "scene6DesignSelection.csb",
    .customerNode = "babyBoy",
    .customerTimeline = "scene6Dad.csb",
    .folder = "scene6/",
    .designPausedAtStart = true,
    .sewingPasses = 1,
    .nextScene = "GamePlaySceneSelection",
    .level = 6,
    .gameEnd = true,
    .rewardedVideoAtEntry = true,
    // table work, rows A to K
    .clothPicked = {selection},
    .afterPick = {},
    .clothDone = {},
    .afterDone = {voice(0)},
    .measured = {voice(1), popup},
    .clothCut = {voice(2), popup},
    .sprayed = {voice(3), popup},
    .stopBeforePickup = true,
    .ironThreshold = 220,
    .straightenerThreshold = 200,
    .ironVoice = 9,
    .straightenerVoice = 10,
    .afterIron = {popup},
    // pattern work
    .designFrames = {60, 945, 1650, 2545, 3400, 4350},
    .panelDone = {},
    .stopBeforePatternTools = true,
    .chalked = {voice(3), done, popup},
    .patternCut = {done},
    .machineArrives = {},
    // sewing machine
    .needleTicked = {},
    .threadPicked = {voice(4), done},
    .threadTicked = {},
    .sewingReady = {},
    .secondPassReady = {},
    .finishing = {voice(5), done, popClose},
    // hand-over
    .paymentVoices = {6, 7, 8},
    .bagTapped = {selection},
    .dressingStarts = {},
    .dressing =
        {
            {.path = Shirt, .part = "/s", .show = Show::Keep, .when = AllDesigns},
            // design 4 has neither shoulder pieces nor sleeves
            {.path = RightSleeve, .part = nullptr, .show = Show::Hide, .when = designs({4})},
            {.path = LeftSleeve, .part = nullptr, .show = Show::Hide, .when = designs({4})},
            {.path = RightShoulder, .part = nullptr, .show = Show::Hide, .when = designs({4})},
            {.path = LeftShoulder, .part = nullptr, .show = Show::Hide, .when = designs({4})},
            // the others have shoulder pieces; designs 0 and 2 sleeves too
            {.path = RightShoulder, .part = "/r", .show = Show::Show, .when = designs({0, 1, 2, 3, 5})},
            {.path = LeftShoulder, .part = "/l", .show = Show::Show, .when = designs({0, 1, 2, 3, 5})},
            {.path = RightSleeve, .part = "/ra", .show = Show::Show, .when = designs({0, 2})},
            {.path = LeftSleeve, .part = "/la", .show = Show::Show, .when = designs({0, 2})},
            {.path = RightSleeve, .part = nullptr, .show = Show::Hide, .when = designs({1, 3, 5})},
            {.path = LeftSleeve, .part = nullptr, .show = Show::Hide, .when = designs({1, 3, 5})},
        },
    .dressed = {},
    .newDressShown = {},
};

// The array is built on the first call and lives as long as the program, so the reference may be
// kept. It stores only addresses of the rows. Index and level run in step: index 0 is level 3 and
// index 3 is level 6. A further customer also needs the array size raised in the header.
const std::array<const Customer*, 4>& all() {
    static const std::array<const Customer*, 4> rows = {&mother, &girl, &boy, &father};
    return rows;
}

}  // namespace customers
