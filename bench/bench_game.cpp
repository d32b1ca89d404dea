/*
 * Hosts a whole game through the embedding API and steps it on a clock that counts frames. The
 * constructor makes the game, gives a driver its three ways in (frame, touch, key) and listens to
 * the trace for errors. After that, open starts a screen and plays one frame, and both the
 * driver's frames and direct calls to frame advance the same counter.
 */
#include "bench/bench_game.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/pack.h"
#include "engine/core/log.h"
#include "engine/nodes/scene.h"
#include "platform/embedding.h"
#include "platform/ndk_helper.h"

namespace bench {

namespace {

// The runtime's engine, which the driver only reads (it reaches the game through the API) and
// whose trace the error count listens to.
engine::Context& watched(bobbinfair_game* game) { return runtimeOf(game).context(); }

// Above every child the scene has of its own.
constexpr int OnTop = 1000000;

}  // namespace

BenchGame::BenchGame() {
    // The selector list is static and outlives any one game, so it is emptied before and after
    // each, lest one benchmark's entries reach the next.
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
    // Touch and key need only the handle, so they capture it by value; the frame road captures
    // this, because it must advance calls_.
    bobbinfair_game* game = game_;
    driver_ = std::make_unique<drive::Driver>(
        watched(game_), drive::DriverRoad{
                            .frame = [this] { frame(nullptr, 0); },
                            .touch = [game](engine::TouchPhase phase, int id,
                                            engine::Point pixel) { bobbinfair_touch(game, apiPhase(phase), id, pixel.x, pixel.y); },
                            .key = [game](engine::Key key) { bobbinfair_key(game, apiKey(key)); },
                        });
    // Only the first error's text is kept, later ones just raise the count.
    watched(game_).trace.subscribe([this](const engine::Event& event) {
        if (event.ev != "error") return;
        if (errors_++ == 0) firstError_ = event.text("text");
    });
}

BenchGame::~BenchGame() {
    // The driver works on the game's context and handle, so it goes before the game is destroyed.
    driver_.reset();
    bobbinfair_destroy(game_);
    NDKHelper::selectorList.clear();
}

int BenchGame::frame(void* pixels, size_t stride) { return bobbinfair_frame(game_, stepFrameNanos(calls_++), pixels, stride); }

const engine::Stage& BenchGame::stage() const { return watched(game_).stage; }
const engine::View& BenchGame::view() const { return watched(game_).view; }

// Needs a running scene, so call it after open has succeeded.
void BenchGame::benchOnlyAddOnTop(engine::Node* node) { stage().running()->add(node, OnTop); }

// The name is compared only after a frame has run, and a different running screen counts as
// failure, with its name put in the reason.
bool BenchGame::open(const std::string& screen, std::string& why) {
    if (!bobbinfair_start_at(game_, screen.c_str())) {
        why = "no screen " + screen + " in this build";
        return false;
    }
    driver_->frames(1);
    if (runningScreen() == screen) return true;
    why = screen + " did not start (running: " + runningScreen() + ")";
    return false;
}

std::string BenchGame::runningScreen() const { return bobbinfair_screen(game_); }

void flagErrors(benchmark::State& state, const BenchGame& game, const char* screen) {
    state.counters["errors"] = game.errors();
    if (game.errors()) std::fprintf(stderr, "bench: %s: %d error(s), first: %s\n", screen, game.errors(), game.firstError().c_str());
}

}  // namespace bench
