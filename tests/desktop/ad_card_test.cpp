// The ad card's three ways of closing, on a clock of our own.
#include <gtest/gtest.h>

#include "desktop/ad_card.h"

namespace {

using Mode = desktop::AdCard::Mode;

TEST(AdCard, AutoCountsDownAndClosesItself) {
    desktop::AdCard card(Mode::Auto);
    ASSERT_TRUE(card.show(10));
    EXPECT_EQ(card.secondsLeft(10), 3);
    // The seconds are rounded up. The card is due to close at 13, so 2.5 s left reads as 3, 1.8 s
    // as 2 and 0.1 s as 1.
    EXPECT_EQ(card.secondsLeft(10.5), 3);
    EXPECT_EQ(card.secondsLeft(11.2), 2);
    EXPECT_EQ(card.secondsLeft(12.9), 1);
    EXPECT_FALSE(card.dismiss()) << "a click does nothing while it counts down";
    // True here means that a card is up, not that a new countdown began; a restart would have
    // moved the close from 13 to 15.
    EXPECT_TRUE(card.show(12));
    EXPECT_FALSE(card.tick(12.99)) << "a second request keeps the first countdown";
    EXPECT_TRUE(card.tick(13));
    EXPECT_FALSE(card.up());
    EXPECT_FALSE(card.tick(20)) << "closes once";
}

TEST(AdCard, CardWaitsForAClickAndOffNeverShows) {
    desktop::AdCard card(Mode::Card);
    ASSERT_TRUE(card.show(0));
    EXPECT_FALSE(card.tick(1000));
    EXPECT_EQ(card.secondsLeft(0), 0) << "no countdown: the close cross";
    EXPECT_TRUE(card.dismiss());
    EXPECT_FALSE(card.up());

    desktop::AdCard off(Mode::Off);
    EXPECT_FALSE(off.show(0));
    EXPECT_FALSE(off.up());
}

TEST(AdCard, ModesByName) {
    // Starting from Off shows that each accepted name writes the mode. Names are matched with
    // their case, so "Auto" is refused.
    Mode mode = Mode::Off;
    EXPECT_TRUE(desktop::AdCard::modeNamed("card", mode));
    EXPECT_EQ(mode, Mode::Card);
    EXPECT_TRUE(desktop::AdCard::modeNamed("auto", mode));
    EXPECT_EQ(mode, Mode::Auto);
    EXPECT_FALSE(desktop::AdCard::modeNamed("Auto", mode));
}

}  // namespace
