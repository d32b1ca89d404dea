// The sound manager: the music switch, its copies, effects and the button.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/scene.h"
#include "shell/keys.h"
#include "tests/drive/driver.h"
#include "toolkit/music.h"

namespace {

// Each test builds its Music objects as locals, so they are destroyed before the context and
// driver that the fixture holds. The sound key is set in the test body before a Music is made,
// because the constructor reads it.
class SoundManager : public ::testing::Test {
protected:
    // Static because it is called to initialise context_, while the fixture itself is still being
    // constructed.
    static engine::Options options() {
        engine::Options o;
        o.silentErrors = true;
        return o;
    }
    // A layer on a running scene, so the button's pulse can run.
    engine::Layer* runningLayer() {
        engine::Scene* scene = engine::Scene::make();
        engine::Layer* layer = engine::Layer::make();
        scene->add(layer);
        context_.stage.runFirst(scene);
        return layer;
    }
    // Must stay declared before driver_, which is built from it: members are constructed in
    // declaration order and destroyed in reverse.
    engine::Context context_{options()};
    drive::Driver driver_{context_};
};

}  // namespace

TEST_F(SoundManager, TheSwitchIsCopiedWhenTheObjectIsMade) {
    keys::soundState.set(true);
    Music on;
    EXPECT_FLOAT_EQ(context_.audio.musicVolume(), 1.0f);
    // Changing the key alone does not reach an existing object: "on" keeps true, while "off", made
    // next, reads false and its constructor brings the volume from 1 to 0.
    keys::soundState.set(false);
    Music off;
    EXPECT_TRUE(on.soundOn());
    EXPECT_FALSE(off.soundOn());
    EXPECT_FLOAT_EQ(context_.audio.musicVolume(), 0.0f);
}

TEST_F(SoundManager, WithTheSwitchOffMusicCallsDoNothingButEffectsPlay) {
    keys::soundState.set(true);
    Music on;
    // A track has to be playing first, otherwise the later musicPlaying() check could not show
    // that the stop call was ignored.
    on.playbackGroundMusic("sounds/bg.mp3");
    keys::soundState.set(false);
    Music off;
    // Drops the event left by the first object's playback, so the zero counts below cover only
    // calls on "off".
    driver_.events.clear();
    off.playbackGroundMusic("sounds/bg.mp3");
    off.stopbackGroundMusic();
    EXPECT_EQ(driver_.events.count("music"), 0u);
    EXPECT_EQ(driver_.events.count("stop-music"), 0u);
    EXPECT_TRUE(context_.audio.musicPlaying()) << "the track goes on, at volume 0";
    off.playEffect("sounds/completion.mp3", false);
    EXPECT_EQ(driver_.events.count("effect"), 1u);
}

TEST_F(SoundManager, ToggleWithTheGateOpenFlipsSwitchKeyVolumeAndPicture) {
    keys::soundState.set(true);
    engine::Layer* layer = runningLayer();
    Music music;
    music.addSoundButton(580, 900, layer);
    ASSERT_NE(music.soundButton(), nullptr);
    EXPECT_EQ(music.soundButton()->normalPicture(), "soundOn.png");
    EXPECT_EQ(music.soundMenu()->z(), 2);

    // The first toggle goes through the button's own callback and the second calls toggleSound()
    // directly; the state runs on, off, on.
    music.soundButton()->press();
    EXPECT_FALSE(music.soundOn());
    EXPECT_FALSE(keys::soundState.get());
    EXPECT_FLOAT_EQ(context_.audio.musicVolume(), 0.0f);
    EXPECT_EQ(music.soundButton()->normalPicture(), "soundOff.png");
    EXPECT_EQ(music.soundButton()->selectedPicture(), "soundOff.png");

    music.toggleSound();
    EXPECT_TRUE(keys::soundState.get());
    EXPECT_FLOAT_EQ(context_.audio.musicVolume(), 1.0f);
    EXPECT_EQ(music.soundButton()->normalPicture(), "soundOn.png");
}

TEST_F(SoundManager, ToggleWithTheGateClosedOnlyPulses) {
    keys::soundState.set(true);
    engine::Layer* layer = runningLayer();
    Music music;
    music.addSoundButton(engine::Point(580, 900), layer);
    // Closed only after the button exists, so the toggle is the one step that meets a shut gate.
    keys::touchState.set(false);
    driver_.events.clear();

    music.toggleSound();
    EXPECT_TRUE(music.soundOn());
    EXPECT_TRUE(keys::soundState.get());
    EXPECT_EQ(music.soundButton()->normalPicture(), "soundOn.png");
    EXPECT_EQ(driver_.events.count("music-volume"), 0u);
    EXPECT_EQ(music.soundButton()->actionCount(), 1u) << "the pulse runs anyway";
    // The pulse shrinks to 0.8 in the first 0.2 s and is back at 1.0 after 0.4 s in total.
    driver_.wait(0.2);
    EXPECT_NEAR(music.soundButton()->scaleX(), 0.8f, 0.01f);
    driver_.wait(0.2);
    EXPECT_NEAR(music.soundButton()->scaleX(), 1.0f, 0.01f);
}

TEST_F(SoundManager, AnObjectMadeBeforeAToggleKeepsItsCopy) {
    keys::soundState.set(true);
    engine::Layer* layer = runningLayer();
    Music scene, overlay;
    scene.addSoundButton(580, 900, layer);
    overlay.addSoundButton(60, 900, layer);
    // Writes false to the shared key and to this object's own copy; "overlay" was made while the
    // key was true and is not told.
    scene.toggleSound();
    Music later;

    EXPECT_FALSE(later.soundOn());
    EXPECT_TRUE(overlay.soundOn());
    EXPECT_EQ(overlay.soundButton()->normalPicture(), "soundOn.png");
    driver_.events.clear();
    overlay.playbackGroundMusic("sounds/bg.mp3");
    EXPECT_EQ(driver_.events.count("music"), 1u) << "the old copy still says on";
    later.playbackGroundMusic("sounds/bg.mp3");
    // Still 1, the overlay's event: the call on "later" added none.
    EXPECT_EQ(driver_.events.count("music"), 1u);
}

TEST_F(SoundManager, ShowAndHideTheButton) {
    Music none;
    none.hideSoundBtn();   // no button made: nothing to do
    none.showSoundBtn();

    engine::Layer* layer = runningLayer();
    Music music;
    music.addSoundButton(580, 900, layer);
    music.hideSoundBtn();
    EXPECT_FALSE(music.soundMenu()->visible());
    // Visibility and enabling are separate flags, and hiding has to clear both so that an unseen
    // button takes no presses.
    EXPECT_FALSE(music.soundMenu()->enabled());
    music.showSoundBtn();
    EXPECT_TRUE(music.soundMenu()->visible());
    EXPECT_TRUE(music.soundMenu()->enabled());
}

TEST_F(SoundManager, OnlyItsOwnButtonToggles) {
    keys::soundState.set(true);
    engine::Layer* layer = runningLayer();
    Music music, other;
    music.addSoundButton(580, 900, layer);
    other.addSoundButton(60, 900, layer);
    // The callback is handed the pressed item and compares it with its own button; a match would
    // have turned the switch from true to false.
    music.menuSoundCallback(other.soundButton());
    EXPECT_TRUE(music.soundOn());
}
