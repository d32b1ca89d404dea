#include "desktop/session.h"

#include <cmath>

#include "engine/nodes/scene.h"
#include "shell/scene_directory.h"

namespace desktop {

namespace {

engine::Options contextOptions(const SessionSettings& settings) {
    engine::Options options;
    options.writableDir = settings.dataDir;
    options.windowPixels = settings.windowPixels;
    options.silentErrors = settings.silentErrors;
    return options;
}

}  // namespace

Session::Session(const SessionSettings& settings)
    : context_(contextOptions(settings)),
      host_(std::make_shared<SimulatedHost>(settings.bannerHeight, settings.rewardedCode)) {
    context_.host.setBackend(host_);
}

bool Session::launch(const std::string& scene, std::string& why) {
    app_.initSurfaceAttributes();
    app_.launched();
    if (scene.empty()) return true;
    engine::Scene* chosen = newScene(scene);
    if (!chosen) {
        why = "--scene " + scene + ": no screen of that name in this build";
        return false;
    }
    context_.stage.runFirst(chosen);   // replaces the first scene at the next frame
    frame();
    return true;
}

void Session::frame() {
    for (auto& hook : beforeHooks_) hook();
    if (!gameEnded()) {
        context_.stage.frame();
        host_->pump(context_.stage.time());
    }
    for (auto& hook : hooks_) hook();
}

void Session::frames(int count) {
    for (int i = 0; i < count && !stopped(); ++i) frame();
}

void Session::wait(double seconds) {
    // A hair under a whole frame still counts as that frame: 0.5 s at 1/30 s is 15 frames.
    double steps = seconds / context_.stage.interval();
    frames(static_cast<int>(std::ceil(steps - 1e-6)));
}

void Session::touch(TouchPhase phase, engine::Point design) {
    engine::Point pixel = context_.view.toWindow(design);
    engine::InputRouter& input = context_.input;
    switch (phase) {
        case TouchPhase::Down: input.touchBegan(0, pixel); break;
        case TouchPhase::Move: input.touchMoved(0, pixel); break;
        case TouchPhase::Up: input.touchEnded(0, pixel); break;
        case TouchPhase::Cancel: input.touchCancelled(0, pixel); break;
    }
    frame();
}

void Session::key(engine::Key key) {
    context_.input.keyReleased(key);
    frame();
}

void Session::background() { app_.background(); }
void Session::foreground() { app_.foreground(); }

std::string Session::runningScreen() { return screenOf(context_.stage.running()); }

std::string screenOf(engine::Node* scene) {
    if (!scene) return "";
    for (engine::Node* child : scene->children())
        if (auto* layer = dynamic_cast<engine::Layer*>(child)) return layer->className();
    return "";
}

}  // namespace desktop
