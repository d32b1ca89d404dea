#include "bench/bench_game.h"

#include <cstdlib>
#include <vector>

#include "bench/pack.h"
#include "engine/core/log.h"
#include "engine/nodes/scene.h"
#include "platform/embedding.h"
#include "platform/ndk_helper.h"
#include "shell/scene_directory.h"

namespace bench {

BenchGame::BenchGame() {
    NDKHelper::selectorList.clear();
    std::vector<const char*> roots;
    for (const std::string& root : engine::defaultAssetRoots()) roots.push_back(root.c_str());
    bobbinfair_settings settings{};
    settings.struct_size = sizeof settings;
    settings.asset_dirs = roots.data();
    settings.asset_dir_count = static_cast<int>(roots.size());
    settings.width = int(surfaceSize().width);
    settings.height = int(surfaceSize().height);
    settings.quiet = 1;
    settings.host.message = [](void*, const char*) {};
    game_ = bobbinfair_create(&settings);
    if (!game_) {
        engine::logLine("bench: cannot make the game");
        std::abort();
    }
    bobbinfair_game* game = game_;
    driver_ = std::make_unique<drive::Driver>(
        context(), drive::DriverRoad{
                       .frame = [game, calls = int64_t(0)]() mutable { bobbinfair_frame(game, stepFrameNanos(calls++), nullptr, 0); },
                       .touch = [game](engine::TouchPhase phase, int id,
                                       engine::Point pixel) { bobbinfair_touch(game, apiPhase(phase), id, pixel.x, pixel.y); },
                       .key = [game](engine::Key key) { bobbinfair_key(game, apiKey(key)); },
                   });
    context().trace.subscribe([this](const engine::Event& event) {
        if (event.ev != "error") return;
        if (errors_++ == 0) firstError_ = event.text("text");
    });
}

BenchGame::~BenchGame() {
    driver_.reset();
    bobbinfair_destroy(game_);
    NDKHelper::selectorList.clear();
}

engine::Context& BenchGame::context() { return runtimeOf(game_).context(); }

bool BenchGame::open(const std::string& screen, std::string& why) {
    bobbinfair_start(game_);
    driver_->frames(1);
    if (runningScreen() == screen) return true;
    engine::Scene* scene = newScene(screen);
    if (!scene) {
        why = "no screen " + screen + " in this build";
        return false;
    }
    context().stage.replace(scene, 0);
    driver_->frames(1);
    if (runningScreen() == screen) return true;
    why = screen + " did not start (running: " + runningScreen() + ")";
    return false;
}

std::string BenchGame::runningScreen() const { return bobbinfair_screen(game_); }

}  // namespace bench
