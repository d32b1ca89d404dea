// The frame every gameplay scene shares, seen through the customer scenes: the entry with its
// overlay and ad request, touches refused while the overlay or the exit dialog is up, and the photo
// capture, both when it succeeds and when it fails.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/nodes/emitter.h"
#include "engine/nodes/menu.h"
#include "shell/game_play_scene_loading.h"
#include "tests/tailoring/order_fixture.h"

namespace {

using tailoring_test::OrderFixture;

// The helpers read two things: the recorded events, which the tests clear with forget() before the
// step they check, and the running scene's direct children, searched afresh on each call so that a
// removed node is no longer found.
class FrameTest : public OrderFixture {
protected:
    // The host messages sent so far, by name.
    std::vector<std::string> sent() {
        std::vector<std::string> names;
        for (const std::string& text : hostTexts()) {
            // Takes the first string value in the text: in {"a":"hideAd"} the colon and quote are
            // found at 4, so the name starts at 6 and runs for the 6 characters up to the closing
            // quote at 12. A text must therefore hold its message name as its first string value.
            size_t start = text.find(":\"") + 2;
            names.push_back(text.substr(start, text.find('"', start) - start));
        }
        return names;
    }
    GamePlaySceneLoading* overlay() {
        for (engine::Node* child : scene()->children())
            if (auto* found = dynamic_cast<GamePlaySceneLoading*>(child)) return found;
        return nullptr;
    }
    engine::Node* cornerButton(const std::string& name) { return node(name); }
    // Gives the values in the order they were written, so a test can see a key go to false and
    // back to true where the stored value alone would show only the end state.
    std::vector<std::string> storeWrites(const std::string& key) {
        std::vector<std::string> out;
        for (const auto& e : driver_.events.events("store"))
            if (e.text("key") == key) out.push_back(e.text("value"));
        return out;
    }
    std::vector<engine::Sprite*> photos() {
        std::vector<engine::Sprite*> found;
        // Matched by the end of the path, since the folder in front of it is the writable one and
        // differs between runs.
        for (engine::Node* child : scene()->children())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child);
                sprite && sprite->picture().find("GalleryImageName.png") != std::string::npos)
                found.push_back(sprite);
        return found;
    }
    engine::Emitter* clickSparkle() {
        for (engine::Node* child : scene()->children())
            if (auto* found = dynamic_cast<engine::Emitter*>(child); found && found->file() == "particles/click.plist")
                return found;
        ADD_FAILURE() << "no click particle";
        // The failure is already recorded; a fresh emitter lets the caller dereference the result
        // instead of crashing on null.
        return engine::Emitter::make("particles/click.plist");
    }
    void withBanner() {
        // Call this before open(), so that the scene finds both values in the store when it
        // starts.
        keys::scaleY.set(true);
        keys::adData.set(96);  // of 960 pixels: the scene keeps 0.9 of its height
    }
    void expectButtonsShown(bool shown) {
        for (const char* button : {"home", "next", "capture"})
            EXPECT_EQ(cornerButton(button)->visible(), shown) << button;
        EXPECT_EQ(scene()->soundMenu()->visible(), shown) << "the sound button";
    }
};

TEST_F(FrameTest, EntryHidesTheBannerAsksForAnAdAt4SecondsAndOpensAtFourAndAHalf) {
    withBanner();
    open("GamePlayScene3");
    EXPECT_EQ(sent(), std::vector<std::string>{"hideAd"});
    ASSERT_NE(overlay(), nullptr);
    EXPECT_TRUE(overlay()->visible());
    // At 30 frames a second this is frame 119, one before the 120 of the next step, so the two
    // checks together pin the request to a single frame.
    until(4.0 - 1.0 / 30);
    EXPECT_EQ(sent().size(), 1u) << "the ad is asked for before 4 s";
    until(4.0);
    EXPECT_EQ(sent(), (std::vector<std::string>{"hideAd", "loadAdMobInterstitial"}));
    // The ad request alone must not squeeze the scene; the 0.9 comes with showAd half a second
    // later.
    EXPECT_FLOAT_EQ(scene()->scaleY(), 1.0f);
    until(4.5);
    EXPECT_EQ(sent(), (std::vector<std::string>{"hideAd", "loadAdMobInterstitial", "showAd"}));
    EXPECT_FLOAT_EQ(scene()->scaleY(), 0.9f);
    EXPECT_FALSE(overlay()->visible());
    EXPECT_EQ(overlay()->parent(), scene()) << "the overlay stays, hidden";
    EXPECT_FALSE(scene()->entryBlock);
}

TEST_F(FrameTest, TheFatherAsksForARewardedVideoInstead) {
    open("GamePlayScene6");
    until(4.5);
    // The banner keys are not set in this test, and the list ends without a showAd even at 4.5 s.
    EXPECT_EQ(sent(), (std::vector<std::string>{"hideAd", "DisplayUnityRewardedVideoAd"}));
}

TEST_F(FrameTest, ATouchDuringTheEntryOverlayDoesNothingAtAll) {
    open("GamePlayScene3");
    until(2.0);
    // The cloth step is already open here, so a refused tap can only be due to the entry and not
    // to a closed gate.
    ASSERT_TRUE(scene()->clothGate);
    forget();
    tapNode("rackCloth2");
    driver_.tap(menus_test::centreOf(cornerButton("home")));
    driver_.tap(menus_test::centreOf(cornerButton("next")));
    EXPECT_EQ(runningScreen(), "GamePlayScene3");
    EXPECT_TRUE(effects().empty());
    EXPECT_TRUE(texts("store").empty());
    EXPECT_FALSE(clickSparkle()->active()) << "not even the sparkle";
    EXPECT_FALSE(node("tableCloth")->visible());
    EXPECT_TRUE(scene()->clothGate);
}

TEST_F(FrameTest, WhileTheExitDialogIsOpenATouchDoesNothing) {
    open("GamePlayScene3");
    ASSERT_NO_FATAL_FAILURE(throughEntry());
    back();
    driver_.wait(0.6);
    ASSERT_TRUE(keys::statusExit.get());
    forget();
    // Kept from before the taps, so the checks hold whether the music starts on or off.
    const bool music = keys::soundState.get();
    tapNode("rackCloth2");
    driver_.tap(menus_test::centreOf(cornerButton("home")));
    driver_.tap(menus_test::centreOf(scene()->soundButton()));
    EXPECT_EQ(runningScreen(), "GamePlayScene3");
    EXPECT_TRUE(effects().empty());
    EXPECT_FALSE(clickSparkle()->active()) << "not even the sparkle";
    EXPECT_FALSE(node("tableCloth")->visible());
    EXPECT_EQ(keys::soundState.get(), music) << "the music was switched under the dialog";
    EXPECT_EQ(scene()->soundOn(), music);
    // Catches a button that reacts visibly to the tap while leaving the sound setting as it was.
    EXPECT_EQ(scene()->soundButton()->actionCount(), 0u) << "the sound button answered under the dialog";

    back();  // closes it; 0.5 s later the scene has its touches back
    driver_.wait(0.6);
    tapNode("rackCloth2");
    EXPECT_TRUE(node("tableCloth")->visible());
    EXPECT_EQ(keys::initialColourSelected.get(), 2);
    driver_.tap(menus_test::centreOf(scene()->soundButton()));
    // The same taps work now, which shows that the earlier ones were aimed at the right places and
    // were really refused.
    EXPECT_EQ(keys::soundState.get(), !music) << "the sound button answers once the dialog is closed";
}

TEST_F(FrameTest, APhotoShowsAtHalfTheScreenThenFliesOff) {
    withBanner();
    open("GamePlayScene3");
    ASSERT_NO_FATAL_FAILURE(throughEntry());
    // The second round shows that capturing works again after a photo, and that the first photo's
    // sprite does not linger beside the new one.
    for (int photo = 1; photo <= 2; ++photo) {
        forget();
        driver_.tap(menus_test::centreOf(cornerButton("capture")));
        driver_.wait(engine::CaptureReportSeconds);   // the photo is written meanwhile
        EXPECT_EQ(effects(), std::vector<std::string>{"sounds/Camera.mp3"});
        EXPECT_EQ(texts("capture", "ok"), std::vector<std::string>{"true"});
        // Touches are shut off while the photo is taken and given back afterwards, each exactly
        // once.
        EXPECT_EQ(storeWrites("touchState"), (std::vector<std::string>{"false", "true"}));
        expectButtonsShown(true);
        EXPECT_FLOAT_EQ(scene()->scaleY(), 0.9f) << "the squeeze is back";
        EXPECT_FALSE(node("captureFrame")->visible());
        ASSERT_EQ(photos().size(), 1u) << "the photo before is still on the layer";
        engine::Sprite* shot = photos().back();
        // Scale times size is checked because the picture is as large as the window: one 640 wide
        // needs a scale of 0.5 to show at 320.
        EXPECT_FLOAT_EQ(shot->scaleX() * shot->size().width, 320);
        EXPECT_FLOAT_EQ(shot->scaleY() * shot->size().height, 480);
        driver_.wait(2.6);
        EXPECT_TRUE(tailoring_test::near(shot->position(), {480, -130})) << "parked below the screen";
        EXPECT_FLOAT_EQ(shot->scaleX(), 0.15f);
        // Parked off screen the photo's sprite goes, and its window-sized picture with it.
        driver_.wait(0.2);
        // The sprite has been removed by now, so shot must not be used past this point; the
        // children are searched again instead.
        EXPECT_TRUE(photos().empty()) << "the parked photo stays in memory";
        EXPECT_TRUE(std::filesystem::is_regular_file(context_.files.writableDir() + "GalleryImageName.png"))
            << "the photo's file went with it";
    }
}

TEST_F(FrameTest, AFailedCaptureGivesBackTheGateButtonsAndSqueezeAndHidesTheFrame) {
    withBanner();
    open("GamePlayScene3");
    ASSERT_NO_FATAL_FAILURE(throughEntry());
    // A writable folder that cannot be: its parent is a plain file.
    const std::string blocker = context_.files.writableDir() + "blocker";
    std::ofstream(blocker) << "not a folder";
    // No folder can be made beneath a plain file, whatever the user's rights, so the write fails
    // even for root, where a read-only folder would not stop it.
    context_.files.setWritableDir(blocker + "/photos");

    forget();
    driver_.tap(menus_test::centreOf(cornerButton("capture")));
    driver_.wait(engine::CaptureReportSeconds);
    EXPECT_EQ(texts("capture", "ok"), std::vector<std::string>{"false"});
    // The same pair as for a successful photo: a failure must not leave the touches shut off.
    EXPECT_EQ(storeWrites("touchState"), (std::vector<std::string>{"false", "true"}));
    expectButtonsShown(true);
    EXPECT_FLOAT_EQ(scene()->scaleY(), 0.9f) << "the squeeze is back";
    EXPECT_FALSE(node("captureFrame")->visible()) << "the frame stays up after a failed photo";
    EXPECT_TRUE(photos().empty());
    // A real tap proves what the stored gate value only suggests.
    tapNode("rackCloth4");
    EXPECT_EQ(keys::initialColourSelected.get(), 4) << "the scene takes touches again";
}

TEST_F(FrameTest, ATapOnTheCaptureButtonAlsoReachesAnOpenToolUnderIt) {
    open("GamePlayScene3");
    ASSERT_NO_FATAL_FAILURE(throughEntry());
    // Puts the cloth exactly under the button, so the single tap below lands on both; the cloth
    // step is open once the entry is over.
    node("rackCloth5")->setPosition(cornerButton("capture")->position());
    forget();
    driver_.tap(menus_test::centreOf(cornerButton("capture")));
    driver_.wait(engine::CaptureReportSeconds);
    EXPECT_EQ(texts("capture").size(), 1u);
    EXPECT_EQ(keys::initialColourSelected.get(), 5) << "the cloth under the button was picked too";
}

}  // namespace
