// What some placeholder pictures must show for the game to read right to a child: a dress keeps
// its colour from the rack to the dummy, a customer's "ready" bubble is not empty, and the boy's
// everyday shoulder pieces (left on under designs that bring none) show no old sleeve.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "tools/assetgen/assetgen.h"

namespace {

using assetgen::Art;
using assetgen::drawPicture;
using assetgen::Image;

// The colour most opaque pixels have: a garment's cloth.
uint32_t mainColour(const Image& image) {
    std::map<uint32_t, int> counts;
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4)
        if (image.rgba[i + 3] == 255)
            ++counts[uint32_t(image.rgba[i]) << 16 | uint32_t(image.rgba[i + 1]) << 8 | image.rgba[i + 2]];
    uint32_t best = 0;
    int most = 0;
    for (auto [colour, n] : counts)
        if (n > most) best = colour, most = n;
    return best;
}

// The share of the picture's pixels that are opaque and neither white nor near-white.
double drawnShare(const Image& image) {
    size_t drawn = 0;
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4)
        drawn += image.rgba[i + 3] > 0 && (image.rgba[i] < 230 || image.rgba[i + 1] < 230 || image.rgba[i + 2] < 230);
    return double(drawn) / (image.rgba.size() / 4);
}

bool clear(const Image& image) {
    for (size_t i = 3; i < image.rgba.size(); i += 4)
        if (image.rgba[i] != 0) return false;
    return true;
}

TEST(PlaceholderPictures, EachDressKeepsItsColourFromTheRackToTheDummy) {
    for (int n = 0; n < 2; ++n) {
        const std::string k = std::to_string(n);
        const uint32_t rack = mainColour(drawPicture("scene2/earthDress" + k + ".png", 80, 100, Art::Placeholder));
        const uint32_t dummy = mainColour(drawPicture("scene2/finalDummyDress" + k + ".png", 90, 110, Art::Placeholder));
        EXPECT_EQ(rack, dummy) << "dress " << n << " changes colour on its dummy";
    }
    EXPECT_NE(mainColour(drawPicture("scene2/earthDress0.png", 80, 100, Art::Placeholder)),
              mainColour(drawPicture("scene2/earthDress1.png", 80, 100, Art::Placeholder)))
        << "the two dresses look alike";
}

// Next to a plain bubble of the same size (the story's, whose words come on a picture of their
// own), a customer's draws a good deal more.
TEST(PlaceholderPictures, ACustomersReadyBubbleShowsSomething) {
    const double plain = drawnShare(drawPicture("scene1/popup.png", 420, 420, Art::Placeholder));
    for (const char* scene : {"scene3", "scene4", "scene5", "scene6"})
        EXPECT_GT(drawnShare(drawPicture(std::string(scene) + "/popup.png", 420, 420, Art::Placeholder)), plain + 0.08)
            << scene << "/popup.png is an empty bubble";
}

TEST(PlaceholderPictures, TheEverydayShouldersAreClearAndADesignsShouldersAreCloth) {
    for (const char* name : {"scene5/boy/rightShoulder.png", "scene5/boy/leftShoulder.png",
                             "scene6/father/rightShoulder.png"})
        EXPECT_TRUE(clear(drawPicture(name, 44, 60, Art::Placeholder))) << name << " shows an old sleeve";
    EXPECT_FALSE(clear(drawPicture("scene5/machine/style0/r1.png", 44, 60, Art::Placeholder)));
}

}  // namespace
