// The runner's command line: every option, and a bad one named by its position.
#include <gtest/gtest.h>

#include "desktop/options.h"

namespace {

bool parse(std::vector<const char*> args, desktop::RunOptions& out, std::string& error) {
    args.insert(args.begin(), "bobbinfair-desktop");
    return desktop::parseOptions(static_cast<int>(args.size()), args.data(), out, error);
}

TEST(Options, Defaults) {
    desktop::RunOptions o;
    std::string error;
    ASSERT_TRUE(parse({}, o, error));
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.width, 480);
    EXPECT_EQ(o.height, 720);
    EXPECT_EQ(desktop::bannerHeightFor(o), 72) << "a tenth of the window height";
    EXPECT_EQ(o.rewardedCode, 0);
}

TEST(Options, EveryOption) {
    desktop::RunOptions o;
    std::string error;
    ASSERT_TRUE(parse({"--headless", "--script", "a.txt", "--trace", "-", "--data-dir", "/tmp/d", "--banner-height",
                       "0", "--rewarded-code", "21", "--window", "300x500", "--realtime", "--scene", "MainMenu",
                       "--privacy-url", "https://example.org/p"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.realtime);
    EXPECT_EQ(o.script, "a.txt");
    EXPECT_EQ(o.trace, "-");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(desktop::bannerHeightFor(o), 0) << "0 is no banner, not the default";
    EXPECT_EQ(o.rewardedCode, 21);
    EXPECT_EQ(o.width, 300);
    EXPECT_EQ(o.height, 500);
    EXPECT_EQ(o.scene, "MainMenu");
    EXPECT_EQ(o.privacyUrl, "https://example.org/p");
    EXPECT_EQ(desktop::bannerHeightFor(desktop::RunOptions{}), 72);
}

struct BadOptions {
    std::vector<const char*> args;
    const char* says;
};

TEST(Options, BadOptionsNameTheirPosition) {
    const BadOptions rows[] = {
        {{"--headless", "--fast"}, "argument 2 (--fast): unknown option"},
        {{"--script"}, "argument 1 (--script): expects a value"},
        {{"--window", "480"}, "argument 1 (--window) \"480\" expects WIDTHxHEIGHT"},
        {{"--window", "0x720"}, "expects WIDTHxHEIGHT"},
        {{"--headless", "--banner-height", "-3"}, "argument 2 (--banner-height) \"-3\" expects a whole number"},
        {{"--rewarded-code", "ten"}, "expects a whole number"},
        {{"--trace", ""}, "expects a value"},
        {{"--autoplay", "--script", "a.txt"}, "give one"},
        {{"--autoplay", "--scene", "MainMenu"}, "cannot start in --scene"},
    };
    for (const BadOptions& row : rows) {
        desktop::RunOptions o;
        std::string error;
        EXPECT_FALSE(parse(row.args, o, error)) << row.says;
        EXPECT_NE(error.find(row.says), std::string::npos) << error;
    }
}

}  // namespace
