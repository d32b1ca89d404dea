/*
 * Builds the customer choice screen in three steps, then turns a tap into a scene switch. The init
 * step loads the layouts and particles and starts the timelines, enter places the nodes on the
 * layer, and entered plays the main layout's animation once the base class has done its part.
 * Touches go through one gate in touchBegan, which tests the home button first and the four
 * customer areas after it. The flag leaving_ is shared between touches, so that after the last
 * customer is chosen no second customer can be.
 */
#include "tailoring/game_play_scene_selection.h"

#include <string>

#include "engine/actions/action.h"
#include "engine/engine.h"
#include "engine/layouts/layout.h"
#include "engine/nodes/emitter.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"
#include "platform/ndk_helper.h"
#include "shell/keys.h"
#include "toolkit/game_scene_frame.h"

namespace {

const char* const Layout = "selection.csb";
const char* const CloudsLayout = "selectionClouds.csb";

const engine::Point HomeAt{33, 806};
const engine::Point SoundAt{33, 740};
const engine::Point ScreenCentre{320, 480};
const int ButtonZ = 1;
// The particles go above the home button at 1, and the layout goes below both at 0.
const int ParticleZ = 6;

// The customers switch poses: A, then B 3.33 s later, then A again 3.3 s after that.
const double PoseASeconds = 3.33;
const double PoseBSeconds = 3.3;

// The tap areas in the order they are tested; a tap where two overlap picks the first.
struct Choice {
    // Name of a child node in the main layout; its bounds are the tap area.
    const char* area;
    const char* sceneClass;
    bool last;  // the father: the scene stays with the touch after asking for the switch
};
const Choice Choices[] = {
    {.area = "rect0", .sceneClass = "GamePlayScene3", .last = false},
    {.area = "rect1", .sceneClass = "GamePlayScene4", .last = false},
    {.area = "rect2", .sceneClass = "GamePlayScene5", .last = false},
    {.area = "rect3", .sceneClass = "GamePlayScene6", .last = true},
};

// The way home also forgets the payment.
const keys::KeyValue HomeWrites[] = {{keys::paymentRecived, false}};

}  // namespace

GamePlaySceneSelection::~GamePlaySceneSelection() = default;

GamePlaySceneSelection* GamePlaySceneSelection::create() { return createFrameLayer<GamePlaySceneSelection>(); }

engine::Scene* GamePlaySceneSelection::createScene() { return createFrameScene<GamePlaySceneSelection>(); }

bool GamePlaySceneSelection::init() {
    // The cache is emptied before anything below loads its pictures. Moved further down, this
    // would drop what the screen had just loaded.
    engine::get().textures.clear();
    // A cancelled touch ends like a lifted one.
    frame::listen(this, {[this](const engine::Motion& m) { accelerated(m); },
                         [this](const engine::Touch& t) { return touchBegan(t); },
                         [this](const engine::Touch& t) { touchMoved(t); },
                         [this](const engine::Touch& t) { touchEnded(t); },
                         [this](const engine::Touch& t) { touchEnded(t); }});
    frame::addTopBand(this);
    // Picking a customer is open again for this set-up; only the father's row closes it.
    leaving_ = false;

    clickParticle_ = engine::Emitter::make("particles/click_1.plist");
    moveParticle_ = engine::Emitter::make("particles/moveParticle.plist");
    effects_[0] = engine::Emitter::make("Armatures/explosion_1.plist");
    effects_[1] = engine::Emitter::make("particles/explosion_2.plist");
    effects_[2] = engine::Emitter::make("particles/bubbleOnStart1.plist");
    effects_[3] = engine::Emitter::make("particles/explosion_1.plist");

    layout_ = engine::loadLayout(Layout);
    timeline_ = engine::loadTimeline(Layout);
    // The timeline is only attached here; it is played in entered.
    layout_->run(timeline_);

    // The clouds are a child of the main layout but have a timeline of their own, so they loop
    // independently of it.
    clouds_ = layout_->child("cloudAndBalloon");
    cloudsTimeline_ = engine::loadTimeline(CloudsLayout);
    clouds_->run(cloudsTimeline_);
    cloudsTimeline_->play("ani0", true);

    // The node and timeline entries are references to the members, so the loop below fills mom_,
    // momTimeline_ and the rest even though the table itself is const.
    const struct {
        engine::Node*& node;
        engine::Timeline*& timeline;
        const char* name;
        const char* file;
    } customers[] = {
        {.node = mom_, .timeline = momTimeline_, .name = "mom", .file = "selectionMom.csb"},
        {.node = dad_, .timeline = dadTimeline_, .name = "dad", .file = "selectionDad.csb"},
        {.node = girl_, .timeline = girlTimeline_, .name = "girl", .file = "selectionGirl.csb"},
        {.node = boy_, .timeline = boyTimeline_, .name = "boy", .file = "selectionBoy.csb"},
    };
    for (const auto& c : customers) {
        c.node = layout_->child(c.name);
        c.timeline = engine::loadTimeline(c.file);
        c.node->run(c.timeline);
        // Each customer stands at frame 0 until the shared pose action below plays the first
        // animation.
        c.timeline->pauseAt(0);
    }
    // One action on the mother's node drives all four customers, which keeps their changes in
    // step. The animation numbers are not the same for everyone: in the first pose the mother and
    // the boy play ani1 while the father and the girl play ani0, and in the second pose they swap.
    mom_->run(engine::forever(engine::chain(engine::call([this] {
                                                momTimeline_->play("ani1", false);
                                                dadTimeline_->play("ani0", false);
                                                boyTimeline_->play("ani1", false);
                                                girlTimeline_->play("ani0", false);
                                            }),
                                            engine::wait(PoseASeconds), engine::call([this] {
                                                momTimeline_->play("ani0", false);
                                                boyTimeline_->play("ani0", false);
                                                dadTimeline_->play("ani1", false);
                                                girlTimeline_->play("ani1", false);
                                            }),
                                            engine::wait(PoseBSeconds))));
    homeButton_ = engine::Sprite::make("home.png");
    homeButton_->setName("home");
    return true;
}

void GamePlaySceneSelection::enter() {
    SendMessageWithParams("callChartBoostInterAd", nullptr);
    homeButton_->setPosition(HomeAt);
    add(homeButton_, ButtonZ);
    addSoundButton(SoundAt.x, SoundAt.y, this);
    // All six emitters are added stopped. Only the click and move particles are restarted later,
    // by a touch.
    for (engine::Emitter* particle : {clickParticle_, moveParticle_, effects_[0], effects_[1], effects_[2],
                                      effects_[3]}) {
        particle->setPosition(ScreenCentre);
        add(particle, ParticleZ);
        particle->stop();
    }
    add(layout_, 0);
    exitDialog_ = frame::addExitDialog(this);
    SendMessageWithParams("hideAd", nullptr);
    setScaleY(1.0f);
    // The base class enters last, when the layer already has its children.
    loadAd::enter();
}

void GamePlaySceneSelection::entered() {
    loadAd::entered();
    timeline_->play("ani0", true);
}

// The listener set is given a motion handler, but tilting has no effect on this screen.
void GamePlaySceneSelection::accelerated(const engine::Motion&) {}

bool GamePlaySceneSelection::touchBegan(const engine::Touch& touch) {
    // Both conditions are checked before the particles move, so a blocked touch leaves no trace on
    // the screen.
    if (!isSceneTouchEnable() || keys::touchStateParentScene.get()) return false;
    const engine::Point p = toLocal(touch.location);
    clickParticle_->setPosition(p);
    clickParticle_->restart();
    moveParticle_->setPosition(p);
    moveParticle_->restart();

    // Home is tested ahead of the customers, so it wins where it overlaps one of their areas.
    // HomeWrites goes along with the switch and sets the payment key to false.
    if (homeButton_->bounds().contains(p)) {
        frame::leave(*this, "MainMenu", frame::Dropping::LayerListeners, HomeWrites);
        return false;
    }
    // A tap inside rect2 alone fails the tests for rect0 and rect1, asks for GamePlayScene5 and
    // returns false. The same tap in rect3 sets leaving_ first and returns true. Once leaving_ is
    // set every row is skipped and the touch only moves the particles.
    for (const Choice& choice : Choices) {
        if (leaving_ || !layout_->child(choice.area)->bounds().contains(p)) continue;
        if (choice.last) leaving_ = true;
        frame::leave(*this, choice.sceneClass, frame::Dropping::LayerListeners, {});
        return choice.last;
    }
    // A tap on empty ground is still claimed, so that the move particle can follow the finger
    // until it lifts.
    return true;
}

void GamePlaySceneSelection::touchMoved(const engine::Touch& touch) {
    moveParticle_->setPosition(toLocal(touch.location));
}

void GamePlaySceneSelection::touchEnded(const engine::Touch&) { moveParticle_->stop(); }
