// Per-screen figures: the frame's update and drawing cost at the screen's busiest moment, the cost
// of creating and entering the screen from a cold texture cache (and the time until its pictures
// are all decoded, bench/scene_create.cpp), our drawing against pixman compositing the same
// pictures, and the frames drawn over the last one. The game is driven and drawn through the
// embedding API, as a phone host does. Each benchmark times its frames one by one and reports
// medians as counters named after the figures; bench/run turns them into out/bench.json.
//
//   bf-bench-screens [--pack DIR] [benchmark options]   DIR: the generated pictures and sounds to play
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_game.h"
#include "bench/draw_list.h"
#include "bench/frame_times.h"
#include "bench/pack.h"
#include "bench/scene_create.h"
#include "bench/screens.h"
#include "bench/script.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"

namespace bench {
namespace {

constexpr int Sessions = 3;          // fresh games per screen; their frames are pooled
constexpr int CompareRounds = 60;    // frames drawn each way for the comparison with pixman
constexpr int ChangeRounds = 60;     // unchanged and partial frames timed
constexpr float MovingShare = 0.025f;  // of the screen, the one picture a partial frame moves

// Where the finger is on busy frame `i`.
engine::Point fingerAt(const Screen& screen, engine::Point centre, int i) {
    if (screen.motion == Motion::Rub) return centre + engine::Point(i % 2 ? 6.0f : -6.0f, 0);
    float angle = 0.35f * static_cast<float>(i);
    return centre + engine::Point(100 * std::cos(angle), 100 * std::sin(angle));
}

// Opens the screen and plays it to its busy moment; false with `why` set when that fails.
bool toBusy(BenchGame& game, const Screen& screen, engine::Point& centre, std::string& why) {
    if (!game.open(screen.className, why) || !playScript(game, screen.toBusy, why)) return false;
    if (screen.motion != Motion::Still && !targetPoint(game, screen.target, centre, why)) return false;
    if (game.runningScreen() != screen.className) {
        why = "left " + std::string(screen.className) + " for " + game.runningScreen() + " before its busy moment";
        return false;
    }
    return true;
}

// One frame of the busy moment, with the finger's move when there is one.
void busyFrame(BenchGame& game, const Screen& screen, engine::Point centre, int i) {
    if (screen.motion == Motion::Still)
        game.driver().frames(1);
    else
        game.driver().move(fingerAt(screen, centre, i));
}

// The host's own pixels at the surface's size, which bobbinfair_draw fills with the whole frame.
struct HostPixels {
    explicit HostPixels(const BenchGame& game)
        : width(int(game.view().windowPixels().width)), height(int(game.view().windowPixels().height)),
          stride(size_t(width) * 4), bytes(stride * size_t(height)) {}
    int width, height;
    size_t stride;
    std::vector<uint8_t> bytes;
};

void drawWhole(BenchGame& game, HostPixels& host) { bobbinfair_draw(game.handle(), host.bytes.data(), host.stride); }

// The first picture a sprite of `node`'s tree shows, "" when none does.
std::string somePicture(const engine::Node* node) {
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(node); sprite && sprite->texture() && !sprite->picture().empty())
        return sprite->picture();
    for (engine::Node* child : node->children())
        if (std::string found = somePicture(child); !found.empty()) return found;
    return "";
}

// Plays the screen halfway through its busy frames: particle trails and timelines in full swing.
bool toHalfway(BenchGame& game, const Screen& screen, std::string& why) {
    engine::Point centre;
    if (!toBusy(game, screen, centre, why)) return false;
    for (int i = 0; i < screen.busyFrames / 2 && game.runningScreen() == screen.className; ++i) busyFrame(game, screen, centre, i);
    return true;
}

void screenFrame(benchmark::State& state, const Screen& screen) {
    for (auto _ : state) {
        FrameTimes update, render;
        for (int session = 0; session < Sessions; ++session) {
            BenchGame game;
            engine::Point centre;
            std::string why;
            if (!toBusy(game, screen, centre, why)) {
                state.SkipWithError(why.c_str());
                return;
            }
            HostPixels host(game);
            for (int i = 0; i < screen.busyFrames && game.runningScreen() == screen.className; ++i) {
                Stopwatch frame;
                busyFrame(game, screen, centre, i);
                update.add(frame.seconds());
                Stopwatch draw;
                drawWhole(game, host);
                render.add(draw.seconds());
            }
            if (session == Sessions - 1) flagErrors(state, game, screen.className);
        }
        state.SetIterationTime(update.total() + render.total());
        state.counters["frame_update_us"] = update.median() * 1e6;
        state.counters["frame_render_us"] = render.median() * 1e6;
        state.counters["frames"] = static_cast<double>(update.count());
    }
}

void renderVsPixman(benchmark::State& state, const Screen& screen) {
    for (auto _ : state) {
        BenchGame game;
        engine::Point centre;
        std::string why;
        if (!toBusy(game, screen, centre, why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        // Halfway through the busy frames: particle trails and timelines are in full swing.
        for (int i = 0; i < screen.busyFrames / 2 && game.runningScreen() == screen.className; ++i) busyFrame(game, screen, centre, i);
        HostPixels host(game);
        drawWhole(game, host);   // pictures uploaded before timing
        DrawList pixman(game.stage().running(), game.view().design(), host.width, host.height);
        std::vector<uint8_t> copy(host.bytes.size());
        FrameTimes ours, theirs, copied;
        for (int round = 0; round < CompareRounds; ++round) {
            Stopwatch a;
            drawWhole(game, host);
            ours.add(a.seconds());
            Stopwatch b;
            pixman.draw();
            theirs.add(b.seconds());
            Stopwatch c;
            std::memcpy(copy.data(), host.bytes.data(), copy.size());
            benchmark::DoNotOptimize(copy.data());
            copied.add(c.seconds());
        }
        state.SetIterationTime(ours.total() + theirs.total() + copied.total());
        state.counters["render_vs_pixman"] = ours.median() / theirs.median();
        state.counters["render_vs_memcpy"] = ours.median() / copied.median();
        state.counters["memcpy_us"] = copied.median() * 1e6;
        state.counters["upright_kpx"] = pixman.uprightPixels() / 1e3;
        state.counters["turned_kpx"] = pixman.turnedPixels() / 1e3;
        state.counters["ours_us"] = ours.median() * 1e6;
        state.counters["pixman_us"] = theirs.median() * 1e6;
        state.counters["pictures"] = static_cast<double>(pixman.pictures());
    }
}

// The frames drawn over the last one in the library's own buffer, as a host without pixels of its
// own posts them: one where nothing changed, and one where a single picture covering 2.5% of the
// screen moves. The game is paused first, so each frame call's step advances nothing and the call
// times only the change check and the drawing, what a frame of a still screen costs.
void changedFrames(benchmark::State& state, const Screen& screen) {
    for (auto _ : state) {
        BenchGame game;
        std::string why;
        if (!toHalfway(game, screen, why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        bobbinfair_pause(game.handle());
        size_t stride = 0;
        auto* own = static_cast<uint8_t*>(bobbinfair_pixels(game.handle(), &stride));
        if (!own) {
            state.SkipWithError("no pixels of the library's own");
            return;
        }
        auto drawn = [&] { return (game.frame(own, stride) & BOBBINFAIR_FRAME_DRAWN) != 0; };
        drawn();
        FrameTimes idle, partial;
        for (int round = 0; round < ChangeRounds; ++round) {
            Stopwatch a;
            const bool changed = drawn();
            idle.add(a.seconds());
            if (changed) {
                state.SkipWithError("a frame with nothing changed was drawn");
                return;
            }
        }
        const std::string picture = somePicture(game.stage().running());
        if (picture.empty()) {
            state.SkipWithError("no picture on the screen to move");
            return;
        }
        engine::Sprite* moving = engine::Sprite::make(picture);
        const engine::Extent design = game.view().design();
        const engine::Extent size = moving->size();
        moving->setScale(std::sqrt(MovingShare * design.width * design.height / (size.width * size.height)));
        game.benchOnlyAddOnTop(moving);
        for (int round = 0; round <= ChangeRounds; ++round) {
            moving->setPosition(design.width / 2 + float(round % 2 ? 6 : -6), design.height / 2);
            // The top left pixel, far from the moving picture, marked: a frame drawn whole paints
            // it back, one drawn in part leaves it.
            const uint8_t marked = own[0] ^= 0xFF;
            Stopwatch b;
            const bool changed = drawn();
            if (round > 0) partial.add(b.seconds());   // the first adds the picture
            const bool whole = own[0] != marked;
            own[0] = uint8_t(marked ^ 0xFF);
            if (round > 0 && (!changed || whole)) {
                state.SkipWithError("a frame with one small picture moved was not drawn in part");
                return;
            }
        }
        flagErrors(state, game, screen.className);
        state.SetIterationTime(idle.total() + partial.total());
        state.counters["idle_frame_us"] = idle.median() * 1e6;
        state.counters["partial_frame_us"] = partial.median() * 1e6;
    }
}

void registerAll() {
    auto add = [](const std::string& name, void (*fn)(benchmark::State&, const Screen&), const Screen& screen) {
        benchmark::RegisterBenchmark(name.c_str(), fn, screen)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    };
    for (const Screen& screen : screens()) {
        add(std::string("screen_frame/") + screen.className, screenFrame, screen);
        add(std::string("scene_create/") + screen.className, sceneCreate, screen);
        add(std::string("render_vs_pixman/") + screen.className, renderVsPixman, screen);
        add(std::string("changed_frames/") + screen.className, changedFrames, screen);
    }
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    bench::choosePack(argc, argv);
    bench::registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
