#pragma once
// The frame the intro and the six gameplay scenes share: how the scene object is made, the
// entering step (loading overlay, the ad request at 4 s, the banner squeeze and the first touches
// at 4.5 s), the corner buttons and the sound button, the particle systems, the exit dialog, touch
// cancelling and the photo capture.
//
// A scene derives this class, creates the frame's members in its set-up (`setUpFrame`, or
// `makeFrameMembers` among its own steps) and implements the three touch handlers, starting each
// touch with `frontOfTouch`; the frame places the members when the scene is entered. All node
// pointers here are non-owning: the layer's tree holds the nodes.
//
// The screen base chain, each class adding one concern:
//
//   engine::Node                   a named box in the tree                  engine/nodes/node.h
//     engine::Layer                a full-screen node, every screen's base  engine/nodes/scene.h
//       loadBanner                 room for the banner above the screen     shell/load_banner.h
//         Animations               the touch gate, switching scenes         shell/animations.h
//           loadAd  (+ Music)      the interstitial; the sound manager      shell/load_ad.h, toolkit/music.h
//             GameSceneFrame       this frame
//               TailoringScene     a customer's order, one shape for all    tailoring/tailoring_scene.h
//                 GamePlayScene3-6 the customers: a row each of the table   tailoring/customers.cpp
//               StoryScene         the intro and story scenes 1 and 2       story/story_scene.h
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/counted.h"
#include "engine/input/listeners.h"
#include "engine/nodes/scene.h"
#include "shell/keys.h"
#include "shell/load_ad.h"

namespace engine {
class Emitter;
class Sprite;
}  // namespace engine

class exitMenu;
class GamePlaySceneLoading;

// Pieces the customer selection shares with the frame's scenes, for any layer.
namespace frame {

struct Handlers {
    std::function<void(const engine::Motion&)> motion;
    std::function<bool(const engine::Touch&)> began;
    std::function<void(const engine::Touch&)> moved, ended, cancelled;
};
// The accelerometer switched on and a swallowing touch listener, both bound to `owner`.
void listen(engine::Node* owner, Handlers handlers);
// "black.png" over everything above the design height.
void addTopBand(engine::Node* layer);
// The exit dialog for `layer`, above everything (null when it cannot be made).
exitMenu* addExitDialog(engine::Node* layer);

// Which listeners leaving by a button removes: the layer's own, or every listener of the
// dispatcher; the next scene registers its own.
enum class Dropping { LayerListeners, EveryListener };
// Leaving by a button: the listeners go, the layer's actions and the sounds stop, the selection
// sound plays, the rows of `writes` are stored, then the target scene runs. Stopping the actions
// cancels every pending timed step.
void leave(loadAd& layer, const std::string& target, Dropping dropping, std::span<const keys::KeyValue> writes);

}  // namespace frame

class GameSceneFrame : public loadAd {
public:
    ~GameSceneFrame() override;

    // The entering step; ends with the engine's own (children enter, queued actions start).
    void enter() override;

    // Touch handlers of the scene. Began returns true to receive the moves and the end.
    virtual bool touchBegan(const engine::Touch& touch) = 0;
    virtual void touchMoved(const engine::Touch& touch) = 0;
    virtual void touchEnded(const engine::Touch& touch) = 0;
    // A cancelled touch ends like a lifted one, and the finger's sparkle goes out.
    void touchCancelled(const engine::Touch& touch);
    void accelerated(const engine::Motion& motion);  // the accelerometer is on but unused

    // Photo capture: the touch handler starts it on the capture button; the engine finishes it.
    void startCapture();
    void onScreenShot2(bool succeeded, const std::string& file);

    bool entryBlock = false;  // every touch is refused while the loading overlay is up

protected:
    GameSceneFrame() = default;

    // The ad request 4 s after entry: an interstitial, unless a scene asks for a rewarded video.
    virtual void entryAd();

    // Set-up helpers: the accelerometer and the swallowing touch listener bound to the handlers;
    // the corner buttons, the capture frame and the particle systems (placed on entry).
    void listenForInput();
    void makeFrameMembers();
    // The creation steps every frame scene shares, in their order: the texture cache emptied, the
    // listeners, "sceneTurn" = 1, "statusExit" and "touchStateParentScene" false, the top band,
    // the frame's members.
    void setUpFrame();
    // The photo frame: a child of `root` at z 5, centred, turned a quarter, hidden.
    void placeCaptureFrame(engine::Node* root);

    // Leaving by home or next drops the layer's own listeners (the customer scenes) or every
    // listener (the story scenes).
    using Dropping = frame::Dropping;

    // The touch point in the layer's own space, the space the corner buttons live in.
    engine::Point layerPoint(const engine::Touch& touch) const;
    bool hits(engine::Node* node, engine::Point point) const;  // the node's box in its parent

    // How every scene starts a touch: refused while scene touch is off, while the loading overlay
    // is up or while the exit dialog holds the touches (not even the sparkle); else the click
    // particle restarts at the point, home and next leave, and the capture button takes a photo
    // and lets the touch go on. Gives the layer point for the scene's own tests, or nothing when
    // the touch stops here (the handler then returns false).
    std::optional<engine::Point> frontOfTouch(const engine::Touch& touch, const std::string& homeTarget,
                                              const std::string& nextTarget,
                                              Dropping dropping = Dropping::LayerListeners);
    // Leaving by home or next (`frame::leave`), which also stores "HandPointerPosition" = 2.
    void leave(const std::string& target, Dropping dropping = Dropping::LayerListeners);

    using Step = std::function<void()>;
    // One sequence on the layer: each step runs its delay after the step before it has run.
    void after(std::vector<std::pair<double, Step>> steps);
    void completionCue();  // "sounds/completion.mp3" and the completion burst restarts

    engine::Sprite* homeButton_ = nullptr;
    engine::Sprite* nextButton_ = nullptr;
    engine::Sprite* captureButton_ = nullptr;
    engine::Sprite* captureFrame_ = nullptr;   // the scene adds it where it shows
    exitMenu* exitDialog_ = nullptr;
    GamePlaySceneLoading* loadingOverlay_ = nullptr;
    engine::Emitter* clickParticle_ = nullptr;
    engine::Emitter* moveParticle_ = nullptr;
    engine::Emitter* newExplosion_ = nullptr;
    engine::Emitter* completionBurst_ = nullptr;
    engine::Emitter* successSparkle_ = nullptr;
    engine::Emitter* dressBurst4_ = nullptr;
    engine::Emitter* dressBurst3_ = nullptr;
    engine::Emitter* dressBurst2_ = nullptr;

private:
    // Made at set-up, placed on entry: held until then (see makeFrameMembers).
    std::vector<engine::Held<engine::Node>> waitingForEntry_;
};

// The layer factory: construct, run the set-up (`bool init()`), and either hand the layer to the
// release pool or, when the set-up fails, delete it and give null.
template <class T>
T* createFrameLayer() {
    T* layer = new T();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->releaseLater();
    return layer;
}

// The scene factory: a plain scene with a new layer as its only child.
template <class T>
engine::Scene* createFrameScene() {
    engine::Scene* scene = engine::Scene::make();
    if (T* layer = createFrameLayer<T>()) scene->add(layer);
    return scene;
}
