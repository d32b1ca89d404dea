// Engine figures: how a frame's cost grows with the number of active nodes, and a few building
// blocks the screens lean on (layout loading, timelines, particles, picture decoding).
// These measure engine parts alone, not the game as a host runs it, so they make and work engine
// contexts of their own rather than going through the embedding API.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/frame_times.h"
#include "engine/actions/action.h"
#include "engine/engine.h"
#include "engine/layouts/layout.h"
#include "engine/nodes/emitter.h"
#include "engine/nodes/scene.h"
#include "shell/search_folders.h"

namespace {

engine::Options quiet() {
    engine::Options options;
    options.silentErrors = true;
    return options;
}

void gameFolders(engine::Context& context) {
    addSearchFolders(context.files);
}

// Median time of one frame per node, with `count` nodes each gliding to and fro forever and each
// owning a touch listener that every frame's tap is offered to.
double secondsPerNode(int count, int frames) {
    engine::Context context(quiet());
    engine::Scene* scene = engine::Scene::make();
    for (int i = 0; i < count; ++i) {
        engine::Node* node = engine::Node::make();
        node->setSize({10, 10});
        // A grid of 64 columns by 96 rows, 10 units apart, filling 640 x 960. It wraps after 6144
        // nodes, so in the large run node 6144 sits on node 0 again.
        node->setPosition(static_cast<float>(i % 64) * 10, static_cast<float>(i / 64 % 96) * 10);
        scene->add(node, i % 3);
        // The second glide returns to the start, so nodes never drift away and the load stays the
        // same in every frame.
        node->run(engine::forever(engine::chain(engine::glideTo(0.5, node->position() + engine::Point(5, 5)),
                                                engine::glideTo(0.5, node->position()))));
        engine::TouchListener* listener = engine::TouchListener::make();
        // Declining the touch lets it go on to the next listener; claiming it would cut the work
        // short.
        listener->began = [](const engine::Touch&) { return false; };
        context.input.addTouch(listener, node);
    }
    context.stage.runFirst(scene);
    // Sixty untimed frames keep start-up costs out of the samples.
    for (int i = 0; i < 60; ++i) context.stage.frame();
    bench::FrameTimes times;
    for (int i = 0; i < frames; ++i) {
        bench::Stopwatch frame;
        context.input.touchBegan(0, {320, 480});
        context.input.touchEnded(0, {320, 480});
        context.stage.frame();
        times.add(frame.seconds());
    }
    return times.median() / count;
}

// Compares the cost per node at two sizes, so 1 means the cost grows in line with the count. If
// 100 nodes took 10 us and 10000 took 1300 us, that is 100 ns against 130 ns, a ratio of 1.3.
void updateScaling(benchmark::State& state) {
    for (auto _ : state) {
        bench::Stopwatch all;
        double small = secondsPerNode(100, 600);
        double large = secondsPerNode(10000, 120);
        state.SetIterationTime(all.seconds());
        state.counters["update_scaling"] = large / small;
        state.counters["ns_per_node_100"] = small * 1e9;
        state.counters["ns_per_node_10000"] = large * 1e9;
    }
}
// One iteration is enough, as the function repeats and takes medians itself; manual time makes the
// library use the value set in the loop.
BENCHMARK(updateScaling)->Name("update_scaling")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void layoutLoad(benchmark::State& state) {
    engine::Context context(quiet());
    gameFolders(context);
    for (auto _ : state) {
        engine::Node* root = engine::loadLayout("scene3.csb");
        benchmark::DoNotOptimize(root);
        // The tree is never added to a scene. Draining on every pass keeps loaded trees from
        // piling up, and its cost is part of the figure.
        context.stage.pool().drain();
    }
}
BENCHMARK(layoutLoad)->Name("engine/layout_load/scene3.csb")->Unit(benchmark::kMicrosecond);

void timelineFrame(benchmark::State& state) {
    engine::Context context(quiet());
    gameFolders(context);
    engine::Scene* scene = engine::Scene::make();
    engine::Node* root = engine::loadLayout("mainPage.csb");
    scene->add(root);
    engine::Timeline* timeline = engine::loadTimeline("mainPage.csb");
    root->run(timeline);
    timeline->play("ani1", true);
    // Loading is done before the loop, so only frames are timed.
    context.stage.runFirst(scene);
    for (auto _ : state) context.stage.frame();
}
BENCHMARK(timelineFrame)->Name("engine/timeline_frame/mainPage.csb")->Unit(benchmark::kMicrosecond);

void emitterFrame(benchmark::State& state) {
    engine::Context context(quiet());
    gameFolders(context);
    engine::Scene* scene = engine::Scene::make();
    engine::Emitter* emitter = engine::Emitter::make("particles/moveParticle.plist");
    scene->add(emitter);
    context.stage.runFirst(scene);
    emitter->start();
    // Lets the particle population build up before timing starts.
    for (int i = 0; i < 90; ++i) context.stage.frame();
    for (auto _ : state) context.stage.frame();
    // The count after the last frame, not an average over the run.
    state.counters["particles"] = static_cast<double>(emitter->liveParticles());
}
BENCHMARK(emitterFrame)->Name("engine/emitter_frame/moveParticle.plist")->Unit(benchmark::kMicrosecond);

void pictureDecode(benchmark::State& state) {
    engine::Context context(quiet());
    gameFolders(context);
    for (auto _ : state) {
        // Empties the cache so that each pass decodes the picture again instead of finding it
        // there.
        context.textures.clear();
        benchmark::DoNotOptimize(context.textures.get("scene3/bg.png"));
    }
}
BENCHMARK(pictureDecode)->Name("engine/picture_decode/scene3/bg.png")->Unit(benchmark::kMicrosecond);

}  // namespace
