/*
 * Runs the title screen from its set-up to the switch into the intro. `init` registers the
 * listeners and loads the main layout, `enter` attaches it and finds its children, and `entered`
 * starts the animations on the timelines `enter` stored, so that order must hold. A delayed action
 * in `entered` sets `playArmed_`; until then a tap on the play button does nothing but show the
 * touch particles. Once armed, the tap goes to `startPlay`, which shuts off input, plays two cues
 * and switches scene.
 */
#include "shell/main_menu.h"

#include "engine/actions/action.h"
#include "engine/engine.h"
#include "engine/input/listeners.h"
#include "engine/layouts/layout.h"
#include "engine/nodes/emitter.h"
#include "engine/nodes/sprite.h"
#include "platform/main_ad.h"
#include "platform/ndk_helper.h"
#include "shell/keys.h"
#include "shell/parental_gate.h"
#include "shell/privacy_policy.h"
#include "shell/scene_directory.h"
#include "shell/screen_factory.h"
#include "shell/touches.h"

namespace {

const engine::Point Centre{320, 480};
const engine::Point SoundButton{43, 760};
constexpr int ParticleZ = 6;
constexpr int BandZ = 20;
constexpr int OverlayZ = 30;

// After the entering transition: when the welcome arms the play button, and when the idle loops
// take over from the one-shot animations.
constexpr double WelcomeDelay = 1.5;
// Counted from the welcome, not from the entry: 1.5 s and then 2.0 s put the start of the idle
// loops 3.5 s after `entered`.
constexpr double IdleDelay = 2.0;
// The tailor girl's cycle: wave, rest, breathe, rest.
constexpr double GirlWaveRest = 6.0;
constexpr double GirlBreathRest = 3.33;
// After a play tap: the "let's play" cue, then the intro.
constexpr double LetsPlayDelay = 0.75;
constexpr double IntroDelay = 0.75;

}  // namespace

// A failed set-up gives null here too, not an empty scene.
engine::Scene* MainMenu::createScene() {
    MainMenu* layer = create();
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::make();
    scene->add(layer);
    return scene;
}

MainMenu* MainMenu::create() {
    auto* menu = new MainMenu();
    return keptIfSetUp(menu, menu->init());
}

MainMenu::~MainMenu() = default;

bool MainMenu::init() {
    engine::Context& engine = engine::get();
    // Comes before the emitters and layouts below are loaded, so the clearing cannot drop textures
    // they have just brought in.
    engine.textures.clear();
    keys::sceneTurn.set(0);
    playArmed_ = false;

    engine.input.setMotionEnabled(true);
    engine::MotionListener* motion = engine::MotionListener::make();
    motion->changed = [](const engine::Motion&) {};
    engine.input.addMotion(motion, this);

    engine::TouchListener* touch =
        listenForTouches(this, [this](const engine::Touch& t) { return onTouchBegan(t); });
    touch->moved = [this](const engine::Touch& t) { onTouchMoved(t); };
    touch->ended = [this](const engine::Touch& t) { onTouchEnded(t); };
    touch->cancelled = [this](const engine::Touch& t) { onTouchCancelled(t); };

    click_ = engine::Emitter::make("particles/click.plist");
    move_ = engine::Emitter::make("particles/moveParticle.plist");
    move_->setPosition(Centre);
    add(move_, ParticleZ);
    move_->stop();

    root_ = engine::loadLayout("mainPage.csb");
    mainTimeline_ = engine::loadTimeline("mainPage.csb");
    return true;
}

void MainMenu::enter() {
    stopbackGroundMusic();
    playbackGroundMusic("sounds/bg.mp3");

    click_->setPosition(Centre);
    add(click_.get(), ParticleZ);
    click_->stop();

    add(root_.get(), 0);
    root_->run(mainTimeline_.get());
    addSoundButton(SoundButton, this);

    title_ = root_->child("title");
    titleTimeline_ = engine::loadTimeline("title.csb");
    title_->run(titleTimeline_);
    // Holds the title at its start until the welcome plays its "ani0"; the main layout's own intro
    // does not move this timeline.
    titleTimeline_->pauseAt(0);

    playBtn_ = root_->child("playBtn");
    privacy_ = root_->child("privacyPolicy");
    tailorGirl_ = root_->child("tailorGirl");
    // The children run timelines of their own, so `entered` can start them at different moments:
    // the girl at once, the play button with the welcome, the privacy button with the idle loops.
    playTimeline_ = engine::loadTimeline("playBtn.csb");
    privacyTimeline_ = engine::loadTimeline("privacyPolicy.csb");
    girlTimeline_ = engine::loadTimeline("tailorGirlMainPage.csb");
    playBtn_->run(playTimeline_);
    privacy_->run(privacyTimeline_);
    tailorGirl_->run(girlTimeline_);

    engine::Sprite* band = engine::Sprite::make("black.png");
    // With its (0, 0) corner at y 960, twice the y of `Centre`, the band begins where the design
    // height ends. Its z of 20 puts it over the layout and the particles but under the overlay.
    band->setAnchor({0, 0});
    band->setScale(9.8f, 10.0f);
    band->setPosition(0, 960);
    add(band, BandZ);

    keys::bannerAllowed.set(true);
    overlay_ = mainAd::createmainAd(nullptr, this);
    // The key is persistent, so a true left from before would make `onTouchBegan` turn away the
    // touches on this menu.
    keys::isAdShowing.set(false);
    keys::isOnMain.set(true);
    SendMessageWithParams("hideAd", nullptr);
    // The menu never makes room for a banner: undo a squeeze left from an earlier visit.
    setScaleY(1.0f);
    add(overlay_, OverlayZ);
    loadAd::enter();
}

void MainMenu::entered() {
    loadAd::entered();
    // The lambdas capture the timeline pointer alone and need nothing else from the menu. The two
    // waits pace the loop: a wave at 0 s, a breath at 6 s, the next wave at 9.33 s.
    engine::Timeline* girl = girlTimeline_;
    tailorGirl_->run(engine::forever(engine::chain(
        engine::call([girl] { girl->play("ani0", false); }), engine::wait(GirlWaveRest),
        engine::call([girl] { girl->play("ani1", false); }), engine::wait(GirlBreathRest))));

    mainTimeline_->play("ani0", false);

    // One chain keeps the order fixed: the one-shot "ani0" of title and play button starts at the
    // welcome, and the looping "ani1" replaces it 2 s later. Arming happens in the same step as
    // the welcome sound, so a tap cannot start the story before it.
    run(engine::chain(engine::wait(WelcomeDelay), engine::call([this] {
                          playEffect("sounds/welcome.mp3", false);
                          playArmed_ = true;
                          titleTimeline_->play("ani0", false);
                          playTimeline_->play("ani0", false);
                      }),
                      engine::wait(IdleDelay), engine::call([this] {
                          mainTimeline_->play("ani1", true);
                          privacyTimeline_->play("ani0", true);
                          titleTimeline_->play("ani1", true);
                          playTimeline_->play("ani1", true);
                      })));

    itemExplosion_ = engine::Emitter::make("particles/itemExplosion.plist");
    itemExplosion_->setPosition(Centre);
    add(itemExplosion_, ParticleZ);
    itemExplosion_->stop();
}

bool MainMenu::onTouchBegan(const engine::Touch& touch) {
    // Read afresh on each touch because the key can change while the menu is up. A refused touch
    // returns before any particle is restarted.
    panelUp_ = keys::isAdShowing.get();
    if (!isSceneTouchEnable() || panelUp_) return false;

    const engine::Point point = toLocal(touch.location);
    click_->setPosition(point);
    click_->restart();
    move_->setPosition(point);
    move_->restart();

    if (privacy_->bounds().contains(point)) {
        stopAllEffect();
        playEffect("sounds/selection.mp3", false);
        // With the parental gate off the page opens within this call; with it on, only after the
        // button has been held long enough.
        ParentalGate::ask(this, [] { engine::get().openUrl(privacyPolicyUrl()); });
    }
    if (playArmed_ && playBtn_->bounds().contains(point)) startPlay();
    return true;
}

void MainMenu::startPlay() {
    // Stopped here because the listeners are removed below, so `onTouchEnded` will not come for
    // this tap to stop them.
    click_->stop();
    move_->stop();
    playArmed_ = false;  // a second tap must not start a second scene change
    stopAllEffect();
    playEffect("sounds/playBtn.mp3", false);

    auto* burst = engine::as<engine::Emitter>(root_->child("particlePlayBtn"));
    burst->setVisible(true);
    burst->restart();

    // All input stays dead until the intro registers its own listeners.
    engine::get().input.removeAll();
    disableSceneTouch();

    // The cue starts 0.75 s after the tap and the scene switch follows at 1.5 s. Stopping the
    // effects first keeps the button's sound from running into the cue.
    run(engine::chain(engine::wait(LetsPlayDelay), engine::call([this] {
                          stopAllEffect();
                          playEffect("sounds/letsPlay.mp3", false);
                      }),
                      engine::wait(IntroDelay), engine::call([this] {
                          cleanup();
                          runScene(newScene("GamePlaySceneIntro"));
                      })));
}

void MainMenu::onTouchMoved(const engine::Touch& touch) { move_->setPosition(toLocal(touch.location)); }

void MainMenu::onTouchEnded(const engine::Touch&) {
    click_->stop();
    move_->stop();
}

// A cancelled touch has to stop the same two emitters, which `onTouchBegan` restarted.
void MainMenu::onTouchCancelled(const engine::Touch& touch) { onTouchEnded(touch); }
