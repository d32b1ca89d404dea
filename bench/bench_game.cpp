#include "bench/bench_game.h"

#include "engine/host/desktop_backend.h"
#include "engine/nodes/scene.h"
#include "platform/ndk_helper.h"
#include "shell/scene_directory.h"

namespace bench {

namespace {
engine::Options quiet() {
    engine::Options options;
    options.silentErrors = true;
    return options;
}
}  // namespace

BenchGame::BenchGame() : context_(std::make_unique<engine::Context>(quiet())) {
    driver_ = std::make_unique<engine::Driver>(*context_);
    context_->host.setBackend(
        std::make_shared<engine::DesktopBackend>([](const std::string&, const std::string&) {}));
    context_->trace.subscribe([this](const engine::Event& event) {
        if (event.ev != "error") return;
        if (errors_++ == 0) firstError_ = event.text("text");
    });
    NDKHelper::selectorList.clear();
}

BenchGame::~BenchGame() {
    driver_.reset();
    context_.reset();
    NDKHelper::selectorList.clear();
}

bool BenchGame::open(const std::string& screen, std::string& why) {
    app_.initSurfaceAttributes();
    app_.launched();
    driver_->frames(1);
    if (runningScreen() == screen) return true;
    engine::Scene* scene = newScene(screen);
    if (!scene) {
        why = "no screen " + screen + " in this build";
        return false;
    }
    context_->stage.replace(scene, 0);
    driver_->frames(1);
    if (runningScreen() == screen) return true;
    why = screen + " did not start (running: " + runningScreen() + ")";
    return false;
}

std::string BenchGame::runningScreen() const {
    engine::Scene* scene = context_->stage.running();
    if (!scene) return "";
    for (engine::Node* child : scene->children())
        if (auto* layer = dynamic_cast<engine::Layer*>(child)) return layer->className();
    return "";
}

}  // namespace bench
