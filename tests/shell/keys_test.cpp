// The key table as a fresh install reads it.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "shell/keys.h"

// Reads the key table over an empty store: its own defaults first, then a caller's default before
// and after a value is stored, and last the set of video codes. The keys take no context argument
// but reach the store of the context made here, so that context has to exist before the first
// get().
TEST(Keys, AFreshInstallReadsTheTableDefaults) {
    engine::Options options;
    options.silentErrors = true;
    engine::Context context(options);
    EXPECT_TRUE(keys::touchState.get()) << "touches work before any screen wrote the gate";
    for (const keys::BoolKey* key : {&keys::soundState, &keys::effectState, &keys::statusExit,
                                     &keys::touchStateParentScene, &keys::bannerAllowed, &keys::scaleY,
                                     &keys::isOnLoading, &keys::isOnMain, &keys::isAdShowing,
                                     &keys::downloadAdImageComplete, &keys::downloadThumbImageComplete})
        EXPECT_FALSE(key->get()) << key->name();
    EXPECT_EQ(keys::adData.get(), 0);
    EXPECT_EQ(keys::styleSelected.get(), 0);
    EXPECT_EQ(keys::adData.get(7), 7) << "an explicit default wins while the key is absent";

    keys::adData.set(96);
    // Once a value is stored, the default passed in no longer counts.
    EXPECT_EQ(keys::adData.get(7), 96);
    EXPECT_EQ(context.store.getInt("adData"), 96) << "the table writes the stored spelling";
}

TEST(Keys, VideoFlagsExistForTheTwelveCodes) {
    std::vector<int> codes;
    // The scan runs past both ends and through the gaps, so a stray code such as 9, 14 or 34 would
    // show up in the list.
    for (int code = -1; code < 40; ++code)
        if (keys::isVideoCode(code)) codes.push_back(code);
    EXPECT_EQ(codes, (std::vector<int>{10, 11, 12, 13, 20, 21, 22, 23, 30, 31, 32, 33}));
    EXPECT_EQ(keys::videoViewed(21).name(), "video21Viewed");
}
