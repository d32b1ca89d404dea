// The title screen: what entering it does, the 4 s block of its overlay, the privacy-policy page,
// the play button's one-time start and the panel that blocks the menu.
#include <gtest/gtest.h>

#include "shell/main_menu.h"
#include "shell/privacy_policy.h"
#include "tests/drive/driver.h"
#include "tests/menus/menus_fixture.h"

using menus_test::HideAd;

namespace {

// Its start() returns at once, without waiting, so a test begins inside the overlay's 4 s block
// and has to do its own waiting.
class MainMenuTest : public menus_test::MenusFixture {
protected:
    void SetUp() override { keys::soundState.set(true); }  // as every launch leaves it
    // The address outlives a test, so it is put back here, which also happens after a failed
    // ASSERT.
    void TearDown() override { setPrivacyPolicyUrl(DefaultPrivacyPolicyUrl); }

    MainMenu* start() {
        context_.stage.runFirst(MainMenu::createScene());
        return dynamic_cast<MainMenu*>(context_.stage.running()->children().front());
    }
    size_t urlsOpened() { return driver_.events.count("url"); }
    // Adds 1 for each effect whose file matches exactly, counted since the trace was last
    // forgotten.
    size_t played(const std::string& file) {
        size_t n = 0;
        for (const auto& f : effects()) n += f == file;
        return n;
    }
};

TEST_F(MainMenuTest, EnteringPreparesTheMenuAndOpensBannersForLaterScreens) {
    start();
    EXPECT_EQ(runningScreen(), "MainMenu");
    EXPECT_EQ(hostTexts(), std::vector<std::string>{HideAd});

    // Picks four keys out of all the store writes, in the order written. That isOnMain comes last
    // matters: the overlay, made earlier, can still see the value an earlier visit left.
    std::vector<std::string> writes;
    for (const auto& e : driver_.events.events("store"))
        for (const char* key : {"sceneTurn", "bannerAllowed", "isAdShowing", "isOnMain"})
            if (e.text("key") == key) writes.push_back(e.text("key") + "=" + e.text("value"));
    // The overlay is made between "bannerAllowed" and the menu's own "isAdShowing".
    EXPECT_EQ(writes, (std::vector<std::string>{"sceneTurn=0", "bannerAllowed=true", "isAdShowing=false",
                                                "isAdShowing=false", "isOnMain=true"}));
    EXPECT_FALSE(keys::touchState.get()) << "the overlay closes the gate for its first seconds";
}

TEST(MainMenuMusic, FollowsTheMusicSwitch) {
    struct Case { bool soundOn; std::vector<std::string> music; };
    for (const Case& row : {Case{true, {"stop-music", "music sounds/bg.mp3"}}, Case{false, {}}}) {
        // This test has no fixture: each row makes its own engine, so one row's events cannot
        // reach the other, and the folders have to be added by hand.
        TestEngine f;
        for (const char* folder : {"scenes", "sounds"}) f.context.files.addSearchPath(folder);
        keys::soundState.set(row.soundOn);
        f.context.stage.runFirst(MainMenu::createScene());
        std::vector<std::string> music;
        // Both kinds go into one list so that their order is checked too: the stop must come
        // before the new music. With the switch off neither event may appear.
        for (const auto& e : f.driver.events.events())
            if (e.ev == "stop-music") music.push_back(e.ev);
            else if (e.ev == "music") music.push_back(e.ev + " " + e.text("file"));
        EXPECT_EQ(music, row.music) << "music switch " << row.soundOn;
    }
}

TEST_F(MainMenuTest, RefusesEveryTouchForTheFirstFourSeconds) {
    start();
    // The two refused taps fall at about 1.0 and 3.7 s, the second just short of the block's end.
    // A refused tap makes no sound either.
    driver_.wait(1.0);
    tap("mainPage/privacyPolicy");
    driver_.wait(2.7);
    tap("mainPage/privacyPolicy");
    EXPECT_EQ(urlsOpened(), 0u);
    EXPECT_EQ(played("sounds/selection.mp3"), 0u);

    driver_.wait(0.3);  // past 4 s
    tap("mainPage/privacyPolicy");
    ASSERT_EQ(urlsOpened(), 1u);
    EXPECT_EQ(driver_.events.texts("url", "url").front(), DefaultPrivacyPolicyUrl);
    EXPECT_EQ(played("sounds/selection.mp3"), 1u);
}

TEST_F(MainMenuTest, ThePrivacyAddressIsASettingThatTakesOnlyWebAddresses) {
    struct Case { const char* url; bool taken; };
    const Case cases[] = {
        {"https://larkwoodplay.example/other-privacy", true},
        {"http://localhost:8080/privacy", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://a b", false},
    };
    const std::string kept = "https://larkwoodplay.example/kept";
    for (const Case& row : cases) {
        // Each row starts from the kept address. A refused one must leave it in place and add
        // exactly one error; an accepted one replaces it and adds none. The errors are counted
        // after this reset, so only the row's own call is measured.
        setPrivacyPolicyUrl(kept);
        size_t errors = driver_.events.count("error");
        EXPECT_EQ(setPrivacyPolicyUrl(row.url), row.taken) << row.url;
        EXPECT_EQ(privacyPolicyUrl(), row.taken ? std::string(row.url) : kept) << row.url;
        EXPECT_EQ(driver_.events.count("error"), errors + (row.taken ? 0 : 1)) << row.url;
    }

    setPrivacyPolicyUrl("https://larkwoodplay.example/other-privacy");
    start();
    driver_.wait(4.1);
    tap("mainPage/privacyPolicy");
    EXPECT_EQ(driver_.events.texts("url", "url"),
              std::vector<std::string>{"https://larkwoodplay.example/other-privacy"});
}

TEST_F(MainMenuTest, PlayIsArmedByTheWelcomeAndStartsTheIntroOnce) {
    MainMenu* menu = start();
    driver_.wait(1.0);
    // Even with the gate open early, the button waits for the welcome.
    keys::touchState.set(true);
    tap("mainPage/playBtn");
    EXPECT_FALSE(menu->playArmed());
    EXPECT_EQ(played("sounds/playBtn.mp3"), 0u);
    // Brings the clock to about 1.5 s, so arming and the welcome both fall between 1.0 and 1.5 s.
    driver_.wait(0.5);
    EXPECT_TRUE(menu->playArmed());
    EXPECT_EQ(played("sounds/welcome.mp3"), 1u);

    driver_.wait(2.6);  // past the overlay's 4 s
    forget();
    tap("mainPage/playBtn");
    tap("mainPage/playBtn");
    // The second tap must find the button spent: one sound for two taps.
    EXPECT_EQ(played("sounds/playBtn.mp3"), 1u);
    EXPECT_TRUE(node("mainPage/particlePlayBtn")->visible());
    // Nothing reacts any more: no listener is left and the gate is closed.
    EXPECT_EQ(context_.input.listenerCount(), 0u);
    EXPECT_FALSE(keys::touchState.get());
    back();
    EXPECT_EQ(driver_.events.count("anim"), 0u) << "the Back key is dead too";

    // Half of the 1.5 s between the tap and the intro: the sound has played but the scene has not
    // changed yet.
    driver_.wait(0.75);
    EXPECT_EQ(played("sounds/letsPlay.mp3"), 1u);
    EXPECT_EQ(runningScreen(), "MainMenu");
    driver_.wait(0.75);
    EXPECT_EQ(runningScreen(), "GamePlaySceneIntro");
    EXPECT_EQ(played("sounds/playBtn.mp3"), 1u) << "one scene change only";
}

TEST_F(MainMenuTest, ThePrivacyPanelBlocksTheMenuUntilHalfASecondAfterItCloses) {
    start();
    driver_.wait(4.1);
    tap("privacyBtn");
    EXPECT_TRUE(keys::isAdShowing.get());
    driver_.wait(0.6);
    tap("mainPage/privacyPolicy");
    EXPECT_EQ(urlsOpened(), 0u) << "panel up";

    tap("modal/cross");
    EXPECT_FALSE(node("privacyBtn")->visible());
    // Closing frees the menu after 0.5 s. The tap at 0.3 s is still refused and the one at 0.3 +
    // 0.2 s is answered, so the two pin the delay from both sides.
    driver_.wait(0.3);
    tap("mainPage/privacyPolicy");
    EXPECT_EQ(urlsOpened(), 0u) << "panel going";
    driver_.wait(0.2);
    EXPECT_FALSE(keys::isAdShowing.get());
    tap("mainPage/privacyPolicy");
    EXPECT_EQ(urlsOpened(), 1u);
}

}  // namespace
