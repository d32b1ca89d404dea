// From launch through the main menu as a child plays it: the exit dialog opened and closed with
// Back, a second visit with the privacy panel opened and closed and the other Back path, then play.
// The trace must show the messages, keys and sounds in their order, and no error at all.
#include <gtest/gtest.h>

#include "shell/app_delegate.h"
#include "shell/scene_directory.h"
#include "tests/drive/driver.h"
#include "tests/menus/menus_fixture.h"

using menus_test::HideAd;

namespace {

class MenuWalkthrough : public menus_test::MenusFixture {
protected:
    void waitForScreen(const std::string& screen) {
        for (int frame = 0; frame < 300 && runningScreen() != screen; ++frame) driver_.frames(1);
        ASSERT_EQ(runningScreen(), screen);
    }
    std::vector<std::string> storeWrites(const std::string& key) {
        std::vector<std::string> out;
        for (const auto& e : driver_.events.events("store"))
            if (e.text("key") == key) out.push_back(e.text("value"));
        return out;
    }
};

TEST_F(MenuWalkthrough, LaunchMainMenuBothBackPathsAndPlay) {
    AppDelegate app;
    app.initSurfaceAttributes();
    ASSERT_TRUE(app.launched());
    waitForScreen("MainMenu");
    const size_t launchTexts = hostTexts().size();

    // First visit: the privacy button is up, so Back opens the dialog, the second Back only sends
    // the panel away again, and the third closes the dialog.
    driver_.wait(4.1);
    back();
    driver_.wait(0.6);
    back();
    driver_.wait(0.6);
    back();
    driver_.wait(0.6);

    // Back from a home button: a new main menu and a new overlay.
    context_.stage.replace(newScene("MainMenu"), 0);
    driver_.frames(1);
    driver_.wait(4.1);
    tap("privacyBtn");
    driver_.wait(0.6);
    tap("modal/cross");
    driver_.wait(0.6);
    back();              // only replays the panel's way out
    driver_.wait(0.6);
    back();              // opens the dialog
    driver_.wait(0.6);
    tap("exitMenu/bg/no");
    driver_.wait(0.6);
    // What the menu itself sent; the intro's entering step adds its own "hideAd" after play.
    std::vector<std::string> sent = hostTexts();
    tap("mainPage/playBtn");
    driver_.wait(1.6);

    sent.erase(sent.begin(), sent.begin() + static_cast<long>(launchTexts));
    EXPECT_EQ(sent, (std::vector<std::string>{
                        HideAd,   // first visit: the dialog opens
                        HideAd,   // second visit entered (the first's overlay saw no earlier visit)
                        HideAd,   // the dialog opens
                        HideAd,   // "no"
                    }));

    std::vector<std::string> overlay;
    for (const auto& e : driver_.events.events("anim"))
        if (e.text("timeline") == "mainAdPort.csb" || e.text("timeline") == "exitMenu.csb")
            overlay.push_back(e.text("name"));
    EXPECT_EQ(overlay, (std::vector<std::string>{
                           "exitIn", "policyOutGoing", "policyOutGoing", "exitOut",            // visit 1
                           "policyInComing", "policyOutGoing", "policyOutGoing", "exitIn",     // visit 2
                           "policyOutGoing", "exitOut"}));

    std::vector<std::string> sounds;  // from the main menu on
    bool onMenu = false;
    for (const auto& e : driver_.events.events()) {
        onMenu = onMenu || (e.ev == "scene" && e.text("name") == "MainMenu");
        if (onMenu && e.ev == "effect") sounds.push_back(e.text("file"));
    }
    EXPECT_EQ(sounds, (std::vector<std::string>{"sounds/welcome.mp3", "sounds/welcome.mp3",
                                                "sounds/playBtn.mp3", "sounds/letsPlay.mp3"}));
    EXPECT_EQ(storeWrites("isAdShowing"),
              (std::vector<std::string>{"false", "false", "false",                    // visit 1
                                        "false", "false", "true", "false", "false"}));  // visit 2
    EXPECT_EQ(storeWrites("bannerAllowed"), (std::vector<std::string>{"false", "true", "true"}));
    EXPECT_TRUE(keys::isOnMain.get());
    EXPECT_FALSE(context_.stage.ended());

    std::vector<std::string> scenes = texts("scene", "name");
    EXPECT_EQ(scenes, (std::vector<std::string>{"Policy", "Splash", "MainMenu", "MainMenu", "GamePlaySceneIntro"}));
    EXPECT_TRUE(texts("error", "text").empty()) << texts("error", "text").front();
}

}  // namespace
