// Which painter draws which picture: a table of file-name words, tried in order, the first match
// drawing. `in` narrows a row to names holding that text, for words that mean different things in
// different places ("water" is a glass in the bathroom and a wet spot in the shop).
#include <cctype>
#include <string_view>

#include "tools/assetgen/painters.h"

namespace assetgen {

namespace {

// One rule of the table. Both texts must fit for the row to apply, and they are compared
// differently: `word` must equal the picture's word exactly, so "tableCloth" does not take
// "tableClothCut", while `in` may occur anywhere in the full name, folders included.
struct Row {
    // A row left without a word would match only a picture whose word is itself empty; a row meant
    // for a whole folder needs "*" together with an `in`.
    std::string_view word = {};   // the file name without its number and ".png"; "*" is any
    // Slashes count as ordinary characters. "/part2/" fits "scene4/part2/bg.png" but not a name
    // that begins with "part2/", and "scene1/" without a leading slash also fits a name that
    // begins with it.
    std::string_view in = {};     // a part of the whole name, or empty for any
    // Each row must set this: `paintPicture` calls it without a null check, and only a failed
    // lookup leads to the painter for unknown names.
    Painter painter = nullptr;
};

// When adding a row, keep narrow ones above wide ones. "style" in "/part2/style" stands before the
// "*" row for the same place, which would otherwise draw the sketch as a cloth piece, and the
// plain "bg" row comes after those tied to a folder. A plain word high up also wins inside folders
// that have a "*" row further down: "shirt" is drawn as a top even under "/bag/style". A word
// given to `paintButton` needs a row in that painter's own table as well, or it gets the play
// icon.
constexpr Row Rows[] = {
    // the screen itself
    {.word = "black", .painter = paintBlack},
    {.word = "shade", .painter = paintShade},
    {.word = "captureFrame", .painter = paintCaptureFrame},
    // people
    {.word = "head", .painter = paintHead},
    {.word = "face", .painter = paintHead},
    {.word = "momHead", .painter = paintHead},
    {.word = "dadHead", .painter = paintHead},
    {.word = "boyHead", .painter = paintHead},
    {.word = "girlHead", .painter = paintHead},
    {.word = "body", .painter = paintBody},
    {.word = "mom", .in = "selection/", .painter = paintBody},
    {.word = "dad", .in = "selection/", .painter = paintBody},
    {.word = "boy", .in = "selection/", .painter = paintBody},
    {.word = "girl", .in = "selection/", .painter = paintBody},
    {.word = "tailorGirl", .painter = paintFigure},
    {.word = "rider", .painter = paintFigure},
    {.word = "sleepingGirl", .painter = paintSleepingGirl},
    {.word = "thigh", .painter = paintLimb},
    {.word = "shin", .painter = paintLimb},
    {.word = "la", .in = "/father/", .painter = paintArm},
    {.word = "ra", .in = "/father/", .painter = paintArm},
    {.word = "sock", .painter = paintSock},
    {.word = "tailorGirlHand", .painter = paintHand},
    {.word = "hand", .painter = paintHand},
    {.word = "handP", .painter = paintHand},
    {.word = "messyHair", .painter = paintHairTuft},
    {.word = "hair", .painter = paintFringe},
    {.word = "mouthDirty", .painter = paintMouth},
    {.word = "mouthWhite", .painter = paintMouth},
    {.word = "foam", .painter = paintFoam},
    {.word = "waterDrop", .painter = paintDrop},
    {.word = "glasses", .painter = paintGlasses},
    {.word = "cap", .painter = paintCap},
    // clothes
    {.word = "s", .in = "/machine/", .painter = paintTop},
    {.word = "p", .in = "/machine/", .painter = paintLower},
    {.word = "r", .in = "/machine/", .painter = paintShoulder},
    {.word = "l", .in = "/machine/", .painter = paintShoulder},
    {.word = "ra", .in = "/machine/", .painter = paintSleeve},
    {.word = "la", .in = "/machine/", .painter = paintSleeve},
    {.word = "back", .in = "/machine/", .painter = paintSewingMachine},
    {.word = "shirt", .painter = paintTop},
    {.word = "nightShirt", .painter = paintTop},
    {.word = "newShirt", .painter = paintTop},
    {.word = "upperDress", .painter = paintTop},
    {.word = "lowerDress", .painter = paintLower},
    {.word = "oldDress", .painter = paintTop},   // oldDress1, the lower piece, is drawn as one
    {.word = "nightShorts", .painter = paintShorts},
    {.word = "leftShoulder", .painter = paintShoulder},
    {.word = "rightShoulder", .painter = paintShoulder},
    {.word = "shirtCollar", .painter = paintCollar},
    {.word = "trouserUpper", .painter = paintTrouserLeg},
    {.word = "trouserLower", .painter = paintTrouserLeg},
    {.word = "earthDress", .painter = paintDress},
    {.word = "finalDummyDress", .painter = paintDress},
    {.word = "*", .in = "/bag/style", .painter = paintFolded},
    {.word = "style", .in = "/part2/style", .painter = paintSketch},
    {.word = "*", .in = "/part2/style", .painter = paintPiece},
    {.word = "gridDress", .painter = paintDesignTile},
    {.word = "colour", .in = "/part2/", .painter = paintSwatch},
    {.word = "tableCloth", .painter = paintTableCloth},
    {.word = "tableClothCut", .painter = paintTableCloth},
    {.word = "tableClothCutFinal", .painter = paintTableCloth},
    {.word = "rackCloth", .painter = paintRackCloth},
    {.word = "dummy", .painter = paintDummy},
    {.word = "*", .in = "scene2/deco/item", .painter = paintDecoration},
    // tools
    {.word = "iron", .painter = paintIron},
    {.word = "straightner", .painter = paintIron},
    {.word = "scissor", .painter = paintScissors},
    {.word = "*", .in = "/needle/", .painter = paintNeedle},
    {.word = "t", .in = "/thread/", .painter = paintSpool},
    {.word = "*", .in = "/thread/", .painter = paintThreadPad},
    {.word = "chalk", .painter = paintChalk},
    {.word = "tape", .painter = paintTape},
    {.word = "handShower", .painter = paintSpray},
    {.word = "spray", .painter = paintSpray},
    {.word = "comb", .painter = paintComb},
    {.word = "brushW", .painter = paintToothbrush},
    {.word = "brushWithPaste", .painter = paintToothbrush},
    {.word = "soap", .painter = paintSoap},
    {.word = "towel", .painter = paintTowel},
    {.word = "towelW", .painter = paintTowel},
    {.word = "glass", .painter = paintGlass},
    {.word = "dustCleaner", .painter = paintCleaner},
    {.word = "wiper", .painter = paintWiper},
    {.word = "showerWater", .painter = paintShowerWater},
    {.word = "shower", .painter = paintShower},
    {.word = "boxitem", .painter = paintToolBoxItem},
    // things
    {.word = "clock", .painter = paintClock},
    {.word = "bed", .painter = paintBed},
    {.word = "table", .painter = paintTable},
    {.word = "window", .painter = paintWindow},
    {.word = "curtain", .painter = paintCurtain},
    {.word = "bike", .painter = paintBike},
    {.word = "wheel", .painter = paintWheel},
    {.word = "balloon", .painter = paintBalloon},
    {.word = "cloud", .painter = paintCloud},
    {.word = "sign", .in = "selection/", .painter = paintSign},
    {.word = "door", .painter = paintDoor},
    {.word = "thumbMachine", .painter = paintThumbReader},
    {.word = "thumbSign", .painter = paintThumbSign},
    {.word = "register", .painter = paintRegister},
    {.word = "money", .painter = paintMoney},
    {.word = "light", .painter = paintLamp},
    {.word = "back", .in = "/bag/", .painter = paintBagBack},
    {.word = "front", .in = "/bag/", .painter = paintBagFront},
    {.word = "basketFront", .painter = paintBasket},
    {.word = "boxFront", .painter = paintToolBox},
    {.word = "wrinkles", .painter = paintWrinkles},
    {.word = "dust", .painter = paintDust},
    {.word = "smudge", .painter = paintDust},
    {.word = "water", .in = "scene1/", .painter = paintPuddle},
    {.word = "water", .in = "/shop/", .painter = paintPuddle},
    {.word = "item", .in = "scene1/", .painter = paintToy},
    {.word = "item", .in = "scene2/", .painter = paintShopItem},
    {.word = "bread", .painter = paintFood},
    {.word = "cookie", .painter = paintFood},
    {.word = "egg", .painter = paintFood},
    {.word = "juice", .painter = paintFood},
    {.word = "teaCup", .painter = paintFood},
    // buttons
    {.word = "playBtn", .painter = paintButton},
    {.word = "home", .painter = paintButton},
    {.word = "next", .painter = paintButton},
    {.word = "replay", .painter = paintButton},
    {.word = "soundOn", .painter = paintButton},
    {.word = "soundOff", .painter = paintButton},
    {.word = "capture", .painter = paintButton},
    {.word = "yes", .painter = paintButton},
    {.word = "no", .painter = paintButton},
    {.word = "cross", .painter = paintButton},
    {.word = "adCross", .painter = paintButton},
    {.word = "btnOk", .painter = paintButton},
    {.word = "privacyBtn", .painter = paintButton},
    {.word = "privacyPolicy", .painter = paintButton},
    {.word = "done", .painter = paintButton},
    {.word = "tick", .painter = paintButton},
    {.word = "towelBtn", .painter = paintButton},
    {.word = "btn", .painter = paintButton},
    {.word = "hold", .painter = paintButton},
    // screens
    {.word = "bg", .in = "exitMenu/", .painter = paintPanel},
    {.word = "bg", .in = "levelUp/", .painter = paintPanel},
    {.word = "policyPanel", .painter = paintPanel},
    {.word = "bg", .in = "parentalGate/", .painter = paintPanel},
    {.word = "bg", .in = "/part2/", .painter = paintPanel},
    {.word = "gridBg", .painter = paintPanel},
    {.word = "popup", .painter = paintBubble},
    {.word = "bg", .in = "selection/", .painter = paintOutdoors},
    {.word = "street", .painter = paintOutdoors},
    {.word = "bg", .in = "mainPage/", .painter = paintOutdoors},
    {.word = "background", .painter = paintOutdoors},
    {.word = "bg", .in = "loading/", .painter = paintOutdoors},
    {.word = "shopFront", .painter = paintShopFront},
    {.word = "bg", .painter = paintRoom},
    {.word = "room", .painter = paintRoom},
    {.word = "popupText", .painter = paintWords},
    {.word = "question", .painter = paintWords},
    {.word = "title", .painter = paintWords},
    {.word = "gameEnd", .painter = paintWords},
    {.word = "loadingText", .painter = paintWords},
    {.word = "logo", .painter = paintWords},
    {.word = "policyLink", .painter = paintWords},
    {.word = "stars", .painter = paintStars},
    {.word = "strip", .painter = paintBar},
    {.word = "bar", .painter = paintBar},
    {.word = "grid", .painter = paintGrid},
    {.word = "ad", .in = "mainAd/", .painter = paintAdCard},
    {.word = "newImg", .painter = paintAppIcon},
    {.word = "newAppImages", .painter = paintAppIcon},
    {.word = "*", .in = "particles/", .painter = paintSparkle},
};

// Finds the rule for a picture by trying the rows from the top. The pointer leads into the static
// table, so it outlives the subject it was found with. Both the drawing and `hasPainter` use this
// lookup, which keeps their answers in step.
const Row* rowFor(const Subject& s) {
    // For "selection/bg.png" the word is "bg". The "bg" rows for "exitMenu/", "levelUp/",
    // "parentalGate/" and "/part2/" fail on their folder, then the one for "selection/" fits and
    // gives the outdoor painter. The plain "bg" row further down, which would give a room, is not
    // reached. A "water" picture outside "scene1/", "/shop/" and "particles/" fits no row, because
    // that word has no plain row.
    for (const Row& row : Rows)
        if ((row.word == "*" || row.word == s.word) && (row.in.empty() || s.name.find(row.in) != std::string::npos))
            return &row;
    // Null is an ordinary answer here, not an error: it means that no rule knows the name, and
    // both callers test for it.
    return nullptr;
}

}  // namespace

// Draws one picture on a canvas the caller has already made at the wanted size. The name alone
// picks the painter, so renaming an asset or moving it to another folder can change its drawing
// even though nothing else about it has changed.
void paintPicture(Canvas& canvas, const std::string& name) {
    // The painter receives this same subject, so it can read the number and the full name as well
    // as the word. That is how one painter serves many rows: `paintButton` looks the word up again
    // to choose its icon and colour.
    Subject subject = subjectOf(name);
    // The row is kept because it is needed twice: first to choose the painter, then, after the
    // drawing, to decide on the caption. The caption has to come last, or the picture would be
    // painted over it.
    const Row* row = rowFor(subject);
    (row ? row->painter : paintUnknown)(canvas, subject);
    // A picture no painter knows says what it stands for; the rest show what their name says,
    // and the contact sheet names every one of them.
    if (!row) canvas.caption(name);
}

// Runs the lookup without drawing anything, so it needs no canvas. False means exactly that
// `paintPicture` would use the painter for unknown names and add the caption. A name caught only
// by a "*" row counts as known, so every name containing "particles/" gives true.
bool hasPainter(const std::string& name) { return rowFor(subjectOf(name)) != nullptr; }

}  // namespace assetgen
