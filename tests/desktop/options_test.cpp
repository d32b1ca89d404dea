// The runner's command line: every option, and a bad one named by its position.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "desktop/options.h"
#include "desktop/session.h"

namespace {

// Runs the command-line parser on argument lists written out in the tests and checks either the
// options it fills in or the message it gives. parse hands a list over in the form main receives
// it and returns the parser's verdict, with the options and the error text coming back through its
// references. Accepted lists are checked field by field; refused ones sit in a table of arguments
// and expected message fragments. The last test leaves the parser out: it fills a SessionSettings
// by hand and reads the viewport of a Session built from it.
bool parse(std::vector<const char*> args, desktop::RunOptions& out, std::string& error) {
    // The program's name takes index 0, so a test's first argument lands at index 1, the number
    // the error messages give it.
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
    EXPECT_FALSE(o.seeded) << "a run picks its own seed";
    EXPECT_EQ(o.ads, "auto");
}

TEST(Options, EveryOption) {
    desktop::RunOptions o;
    std::string error;
    // One call takes the whole list, so an option that took too many or too few values would upset
    // the ones after it. The values differ from the defaults checked above, which shows that they
    // were stored. --assets needs a folder that exists, as the refused rows below show, hence
    // /tmp.
    ASSERT_TRUE(parse({"--headless", "--script", "a.txt", "--trace", "-", "--data-dir", "/tmp/d", "--banner-height",
                       "0", "--rewarded-code", "21", "--window", "300x500", "--realtime", "--scene", "MainMenu",
                       "--privacy-url", "https://example.org/p", "--assets", "/tmp", "--keep-going", "--seed",
                       "4294967295", "--ads", "off", "--record", "r.txt", "--parental-gate", "--host-rate", "144",
                       "--host-jitter", "4", "--fit", "letterbox", "--insets", "10,110,30,60"},
                      o, error))
        << error;
    EXPECT_EQ(o.assets, "/tmp");
    EXPECT_TRUE(o.keepGoing);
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
    EXPECT_TRUE(o.seeded);
    // 4294967295 is 2^32 - 1, the largest seed taken; one more is refused in the table below.
    EXPECT_EQ(o.seed, 4294967295ull);
    EXPECT_EQ(o.ads, "off");
    EXPECT_EQ(o.record, "r.txt");
    EXPECT_TRUE(o.parentalGate);
    EXPECT_EQ(o.hostRate, 144);
    EXPECT_EQ(o.hostJitterMs, 4);
    EXPECT_TRUE(o.letterbox);
    // Both sides are vectors so that the four numbers themselves are compared, in the order left,
    // top, right, bottom.
    EXPECT_EQ(std::vector<int>(std::begin(o.insets), std::end(o.insets)), (std::vector<int>{10, 110, 30, 60}));
    EXPECT_FALSE(desktop::RunOptions{}.letterbox) << "the design is stretched unless asked";
    EXPECT_FALSE(desktop::RunOptions{}.parentalGate) << "the grown-up check is off unless asked for";
    EXPECT_EQ(desktop::bannerHeightFor(desktop::RunOptions{}), 72);
}

// The accepted side of the address rules: a hyphen inside the host passes where a leading one is
// refused, and port 8443 passes where 80x is refused. The query, the percent escape and the
// fragment pass too.
TEST(Options, APrivacyAddressWithPortQueryAndFragmentIsTaken) {
    desktop::RunOptions o;
    std::string error;
    EXPECT_TRUE(parse({"--privacy-url", "https://a-b.example.org:8443/p/q?x=1&y=%20#top"}, o, error)) << error;
}

// One refused command line. args leaves out the program's name, which parse adds, and says is a
// piece of the expected message, not the whole of it, so several rows can check just the part that
// matters to them.
struct BadOptions {
    std::vector<const char*> args;
    const char* says;
};

// The position is that of the option, not of its value, counted from 1 after the program's name:
// in --headless --banner-height -3 the bad value is third, but the message says argument 2.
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
        // The address goes to the desktop's browser through a command.
        {{"--privacy-url", "https://"}, "argument 1 (--privacy-url) \"https://\" is not an https:// address with a host"},
        {{"--privacy-url", "https:///privacy"}, "is not an https:// address"},
        {{"--privacy-url", "https://:443/p"}, "is not an https:// address"},
        {{"--privacy-url", "http://example.org/p"}, "is not an https:// address"},
        {{"--privacy-url", "file:///etc/passwd"}, "is not an https:// address"},
        {{"--privacy-url", "https://example.org/p\n--new-window"}, "\"https://example.org/p\\x0a--new-window\" is not"},
        {{"--privacy-url", "https://example.org/a b"}, "is not an https:// address"},
        {{"--privacy-url", "https://ex ample.org/"}, "is not an https:// address"},
        {{"--privacy-url", "https://example.org:80x/"}, "is not an https:// address"},
        {{"--privacy-url", "https://ex\xC3\xA4mple.org/"}, "is not an https:// address"},
        {{"--privacy-url", "https://-x.org/"}, "is not an https:// address"},
        {{"--assets", "/no/such/pack"}, "argument 1 (--assets) \"/no/such/pack\" is not a folder"},
        {{"--assets", "/etc/hostname"}, "is not a folder"},
        {{"--seed", "-1"}, "\"-1\" expects a whole number from 0 to 4294967295"},
        {{"--seed", "4294967296"}, "from 0 to 4294967295"},
        {{"--seed", "12ab"}, "from 0 to 4294967295"},
        {{"--host-rate", "0"}, "\"0\" expects a whole number of frames a second, 1 to 1000"},
        {{"--host-rate", "1001"}, "1 to 1000"},
        {{"--host-jitter", "-1"}, "expects a whole number of milliseconds, 0 to 1000"},
        {{"--ads", "sometimes"}, "expects card, auto or off"},
        {{"--fit", "stretch"}, "argument 1 (--fit) \"stretch\" expects exact or letterbox"},
        {{"--insets", "0,96,0"}, "\"0,96,0\" expects LEFT,TOP,RIGHT,BOTTOM in whole pixels"},
        {{"--insets", "0,96,0,48,0"}, "expects LEFT,TOP,RIGHT,BOTTOM"},
        {{"--insets", "0,-96,0,48"}, "expects LEFT,TOP,RIGHT,BOTTOM"},
        {{"--insets", "0,96,,48"}, "expects LEFT,TOP,RIGHT,BOTTOM"},
        {{"--insets", "0,96,0,48px"}, "expects LEFT,TOP,RIGHT,BOTTOM"},
    };
    for (const BadOptions& row : rows) {
        // Fresh options and a fresh error for each row, so nothing an earlier row stored or
        // reported can make a later one pass.
        desktop::RunOptions o;
        std::string error;
        EXPECT_FALSE(parse(row.args, o, error)) << row.says;
        EXPECT_NE(error.find(row.says), std::string::npos) << error;
    }
}

// The runner's fit and insets reach the game: a 20:9 window letterboxes the 2:3 design inside the
// safe area, each inset at its own edge.
TEST(Options, TheFitAndInsetsReachTheGame) {
    desktop::SessionSettings settings;
    settings.silentErrors = true;
    settings.windowPixels = engine::Extent(1080, 2400);
    settings.letterbox = true;
    // Left, top, right, bottom. The four differ so that two swapped edges would show. They leave
    // 1080 - 10 - 30 = 1040 across and 2400 - 110 - 60 = 2230 down.
    const int insets[4] = {10, 110, 30, 60};
    std::copy(std::begin(insets), std::end(insets), settings.insets);
    desktop::Session session(settings);
    const engine::Box port = session.view().viewport();
    // The safe area is 1040 x 2230 from (10, 110): 1040 x 1560 of design, centred in its height.
    EXPECT_EQ(port.x, 10);
    // Width is the limit: 1040 wide needs 1040 * 3 / 2 = 1560 of height, which fits in 2230. The
    // spare 670 is halved, giving 110 + 335 = 445. y counts from the top edge; from the bottom it
    // would be 60 + 335 = 395.
    EXPECT_EQ(port.y, 110 + (2230 - 1560) / 2);
    EXPECT_EQ(port.width, 1040);
    EXPECT_EQ(port.height, 1560);
}

}  // namespace
