// The one screen benchmark that works the engine itself rather than the embedding API: it measures
// the game's scene constructor against the engine's texture cache, and no host call empties that
// cache, replaces the screen more than once or waits for a screen's pictures to decode. Every
// other screen figure is taken through the API (bench/screen_bench.cpp).
#include "bench/scene_create.h"

#include "bench/bench_game.h"
#include "bench/frame_times.h"
#include "engine/nodes/scene.h"
#include "platform/embedding.h"
#include "shell/scene_directory.h"

namespace bench {

namespace {

constexpr int CreateRounds = 10;   // cold creations per screen

}  // namespace

void sceneCreate(benchmark::State& state, const Screen& screen) {
    for (auto _ : state) {
        BenchGame game;
        std::string why;
        if (!game.open(screen.className, why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        engine::Context& context = runtimeOf(game.handle()).context();
        FrameTimes create, pictures;
        for (int round = 0; round < CreateRounds; ++round) {
            // Leave for an empty scene first, so the old screen and every picture it held are gone.
            context.stage.replace(engine::Scene::make(), 0);
            game.driver().frames(1);
            context.textures.clear();
            Stopwatch made;
            engine::Scene* scene = newScene(screen.className);
            context.stage.replace(scene, 0);
            game.driver().frames(1);
            create.add(made.seconds());
            // The pictures decode in the background meanwhile; this is when the last is ready.
            context.textures.finishAll();
            pictures.add(made.seconds());
        }
        state.counters["pictures"] = static_cast<double>(context.textures.count());
        flagErrors(state, game, screen.className);
        state.SetIterationTime(create.total());
        state.counters["scene_create_ms"] = create.median() * 1e3;
        state.counters["scene_pictures_ms"] = pictures.median() * 1e3;
    }
}

}  // namespace bench
