#pragma once
// The painters: one function per kind of picture, each drawing what the picture's name says into
// the whole canvas. `catalogue.cpp` picks the painter by the name.
#include <string>

#include "tools/assetgen/canvas.h"

namespace assetgen {

enum class Who { Nobody, TailorGirl, Mother, Girl, Boy, Father };

// What a picture's name tells: "scene3/machine/style2/s4.png" is the word "s", number 4, style 2,
// for the mother (scene 3's customer).
struct Subject {
    std::string name;        // the whole file name
    std::string folder;      // "scene3/machine/style2"
    std::string word;        // the file name without its number and ".png": "s"
    int number = -1;         // the number the file name ends in, or -1
    int style = -1;          // from a "styleN" folder, or -1
    int colour = -1;         // from a "colourN" folder, else the number of a cloth's own picture
    Who who = Who::Nobody;   // whose body part or clothes it is
};
Subject subjectOf(const std::string& name);

using Painter = void (*)(Canvas&, const Subject&);

// Draws the picture the name stands for over the whole canvas, with its caption where it has one.
void paintPicture(Canvas& canvas, const std::string& name);

// The one friendly palette.
namespace palette {
constexpr Rgb Skin{1.0, 0.84, 0.71}, Cheek{1.0, 0.6, 0.62}, Eye{0.2, 0.15, 0.2}, Lip{0.85, 0.3, 0.35};
constexpr Rgb White{1, 1, 1}, Cream{1.0, 0.96, 0.86}, Ink{0.25, 0.2, 0.28}, Black{0, 0, 0};
constexpr Rgb Wood{0.78, 0.55, 0.33}, DarkWood{0.55, 0.35, 0.2}, Metal{0.72, 0.76, 0.8}, Gold{1.0, 0.8, 0.25};
constexpr Rgb Sky{0.62, 0.84, 0.98}, Grass{0.5, 0.8, 0.4}, Water{0.55, 0.8, 1.0}, Leaf{0.35, 0.7, 0.35};
constexpr Rgb Pink{1.0, 0.6, 0.72}, Red{0.92, 0.3, 0.3}, Orange{1.0, 0.62, 0.25}, Yellow{1.0, 0.86, 0.3};
constexpr Rgb Green{0.45, 0.78, 0.42}, Blue{0.36, 0.6, 0.93}, Purple{0.66, 0.5, 0.86}, Brown{0.6, 0.4, 0.25};
constexpr Rgb Button{0.36, 0.74, 0.44}, Panel{1.0, 0.93, 0.78}, Grey{0.6, 0.6, 0.65};
constexpr Rgb Denim{0.3, 0.45, 0.75};   // the tailor girl's trousers, from the intro on
// The six cloths a customer chooses from, in their order.
constexpr Rgb Cloth[6] = {{0.93, 0.35, 0.45}, {1.0, 0.6, 0.25}, {0.98, 0.84, 0.3},
                          {0.42, 0.76, 0.42}, {0.35, 0.6, 0.93}, {0.67, 0.47, 0.86}};
}  // namespace palette
Rgb clothColour(int index);   // any number, wrapped onto the six cloths

// Garment helpers shared by the clothes and the figures.
Rgb everydayShirt(Who who);                         // what a customer wears before the new clothes
void fillCloth(Canvas& c, Rgb colour, int style);   // the current path in a cloth of that design
void topPath(Canvas& c, double x, double y, double w, double h, bool sleeves);
void skirtPath(Canvas& c, double x, double y, double w, double h);
void trousersPath(Canvas& c, double x, double y, double w, double h);
void headAt(Canvas& c, Who who, double x, double y, double w, double h, bool asleep = false);
void figureAt(Canvas& c, Who who, double x, double y, double w, double h, bool dressed, bool legs);
void pointingHand(Canvas& c, double x, double y, double w, double h);
void thumbsUp(Canvas& c, double x, double y, double w, double h);

// people.cpp
void paintHead(Canvas&, const Subject&);
void paintBody(Canvas&, const Subject&);
void paintFigure(Canvas&, const Subject&);
void paintSleepingGirl(Canvas&, const Subject&);
void paintLimb(Canvas&, const Subject&);
void paintArm(Canvas&, const Subject&);
void paintSock(Canvas&, const Subject&);
void paintHand(Canvas&, const Subject&);
void paintHairTuft(Canvas&, const Subject&);
void paintFringe(Canvas&, const Subject&);
void paintMouth(Canvas&, const Subject&);
void paintFoam(Canvas&, const Subject&);
void paintDrop(Canvas&, const Subject&);
void paintGlasses(Canvas&, const Subject&);
void paintCap(Canvas&, const Subject&);

// garments.cpp
void paintTop(Canvas&, const Subject&);
void paintLower(Canvas&, const Subject&);
void paintShorts(Canvas&, const Subject&);
void paintShoulder(Canvas&, const Subject&);
void paintSleeve(Canvas&, const Subject&);
void paintCollar(Canvas&, const Subject&);
void paintTrouserLeg(Canvas&, const Subject&);
void paintDress(Canvas&, const Subject&);
void paintFolded(Canvas&, const Subject&);
void paintPiece(Canvas&, const Subject&);
void paintSketch(Canvas&, const Subject&);
void paintDesignTile(Canvas&, const Subject&);
void paintTableCloth(Canvas&, const Subject&);
void paintRackCloth(Canvas&, const Subject&);
void paintDummy(Canvas&, const Subject&);
void paintSwatch(Canvas&, const Subject&);
void paintDecoration(Canvas&, const Subject&);

// tools.cpp
void paintIron(Canvas&, const Subject&);
void paintScissors(Canvas&, const Subject&);
void paintNeedle(Canvas&, const Subject&);
void paintSpool(Canvas&, const Subject&);
void paintThreadPad(Canvas&, const Subject&);
void paintChalk(Canvas&, const Subject&);
void paintTape(Canvas&, const Subject&);
void paintSpray(Canvas&, const Subject&);
void paintComb(Canvas&, const Subject&);
void paintToothbrush(Canvas&, const Subject&);
void paintSoap(Canvas&, const Subject&);
void paintTowel(Canvas&, const Subject&);
void paintGlass(Canvas&, const Subject&);
void paintCleaner(Canvas&, const Subject&);
void paintWiper(Canvas&, const Subject&);
void paintShower(Canvas&, const Subject&);
void paintShowerWater(Canvas&, const Subject&);
void paintToolBoxItem(Canvas&, const Subject&);

// things.cpp
void paintClock(Canvas&, const Subject&);
void paintBed(Canvas&, const Subject&);
void paintTable(Canvas&, const Subject&);
void paintWindow(Canvas&, const Subject&);
void paintCurtain(Canvas&, const Subject&);
void paintBike(Canvas&, const Subject&);
void paintWheel(Canvas&, const Subject&);
void paintBalloon(Canvas&, const Subject&);
void paintCloud(Canvas&, const Subject&);
void paintSign(Canvas&, const Subject&);
void paintDoor(Canvas&, const Subject&);
void paintThumbReader(Canvas&, const Subject&);
void paintThumbSign(Canvas&, const Subject&);
void paintRegister(Canvas&, const Subject&);
void paintMoney(Canvas&, const Subject&);
void paintLamp(Canvas&, const Subject&);
void paintSewingMachine(Canvas&, const Subject&);
void paintBagBack(Canvas&, const Subject&);
void paintBagFront(Canvas&, const Subject&);
void paintBasket(Canvas&, const Subject&);
void paintToolBox(Canvas&, const Subject&);
void paintWrinkles(Canvas&, const Subject&);
void paintDust(Canvas&, const Subject&);
void paintPuddle(Canvas&, const Subject&);
void paintToy(Canvas&, const Subject&);
void paintShopItem(Canvas&, const Subject&);
void paintFood(Canvas&, const Subject&);

// buttons.cpp
void paintButton(Canvas&, const Subject&);

// screens.cpp: rooms, panels, words and the frame
void paintRoom(Canvas&, const Subject&);
void paintOutdoors(Canvas&, const Subject&);
void paintShopFront(Canvas&, const Subject&);
void paintPanel(Canvas&, const Subject&);
void paintBubble(Canvas&, const Subject&);
void paintWords(Canvas&, const Subject&);
void paintShade(Canvas&, const Subject&);
void paintBlack(Canvas&, const Subject&);
void paintStars(Canvas&, const Subject&);
void paintBar(Canvas&, const Subject&);
void paintCaptureFrame(Canvas&, const Subject&);
void paintGrid(Canvas&, const Subject&);
void paintAdCard(Canvas&, const Subject&);
void paintAppIcon(Canvas&, const Subject&);
void paintSparkle(Canvas&, const Subject&);
void paintUnknown(Canvas&, const Subject&);

}  // namespace assetgen
