// The host says when each frame is; the game steps its fixed 1/30 s as often as that time calls
// for, so every refresh rate plays the same game at the same speed.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/nodes/scene.h"
#include "platform/embedding.h"
#include "tests/platform/embedding_fixture.h"

namespace {

constexpr int64_t Second = 1000000000;
constexpr int64_t Start = 123 * Second;   // a monotonic clock is anywhere, not at 0

struct HostRun {
    std::vector<std::string> trace;   // every event, its game time included
    double gameSeconds = 0;
    int mostStepsInOneCall = 0;
};

// 10 s of host time at `rate` calls a second, each call off by up to `jitterNanos` at random; the
// last call is at 10 s exactly.
HostRun play(int rate, int64_t jitterNanos) {
    HostRun run;
    bobbinfair_settings settings{};
    settings.struct_size = sizeof settings;
    settings.width = 320;
    settings.height = 480;
    settings.quiet = 1;
    bobbinfair_game* game = bobbinfair_create(&settings);
    if (!game) return run;
    engine::Context& context = runtimeOf(game).context();
    // Whether a store write had reached the file yet is the disk's timing, not the game's.
    context.trace.subscribe([&](const engine::Event& event) {
        if (event.ev == "error" || event.ev == "store-saved") return;
        std::string line = event.json();
        for (const char* saved : {",\"saved\":true", ",\"saved\":false"})
            if (size_t at = line.find(saved); at != std::string::npos) line.erase(at, std::strlen(saved));
        run.trace.push_back(line);
    });
    bobbinfair_seed(game, 7);
    bobbinfair_start(game);
    std::mt19937 random(1);
    std::uniform_int_distribution<int64_t> jitter(-jitterNanos, jitterNanos);
    for (int64_t call = 0; call <= 10 * rate; ++call) {
        int64_t at = Start + call * Second / rate;
        if (call > 0 && call < 10 * rate) at += jitter(random);
        const double before = context.stage.time();
        bobbinfair_frame(game, at, nullptr, 0);
        const int steps = int((context.stage.time() - before) * BOBBINFAIR_STEPS_PER_SECOND + 0.5);
        run.mostStepsInOneCall = std::max(run.mostStepsInOneCall, steps);
    }
    run.gameSeconds = context.stage.time();
    bobbinfair_destroy(game);
    return run;
}

}  // namespace

TEST(FrameTime, EveryRatePlaysTenSecondsOfTheSameGameInTenSeconds) {
    const HostRun reference = play(30, 0);
    ASSERT_GT(reference.trace.size(), 10u) << "the launch, the splash and the menu report themselves";
    EXPECT_NEAR(reference.gameSeconds, 10.0 + 1.0 / 30, 1e-6) << "the first call's step, then 30 a second";
    EXPECT_EQ(reference.mostStepsInOneCall, 1);
    const struct {
        int rate;
        int64_t jitter;
    } hosts[] = {{60, 0}, {90, 0}, {120, 0}, {144, 0}, {60, 4000000}, {30, 4000000}};
    for (const auto& host : hosts) {
        SCOPED_TRACE(std::to_string(host.rate) + " Hz, jitter " + std::to_string(host.jitter / 1000000) + " ms");
        const HostRun run = play(host.rate, host.jitter);
        EXPECT_NEAR(run.gameSeconds, reference.gameSeconds, 1e-6);
        EXPECT_LE(run.mostStepsInOneCall, 2);
        EXPECT_EQ(run.trace, reference.trace);
    }
}

TEST(FrameTime, AStallIsNotReplayedInOneCall) {
    bobbinfair_game* game = embedding::makeGame();
    ASSERT_NE(game, nullptr);
    engine::Context& context = runtimeOf(game).context();
    bobbinfair_start(game);
    const int64_t step = Second / BOBBINFAIR_STEPS_PER_SECOND;
    for (int i = 0; i < 30; ++i) bobbinfair_frame(game, Start + i * step, nullptr, 0);
    const double before = context.stage.time();

    const int64_t after = Start + 29 * step + 2 * Second;   // the host stalled for 2 s
    EXPECT_EQ(bobbinfair_frame(game, after, nullptr, 0), BOBBINFAIR_FRAME_RUNNING | BOBBINFAIR_FRAME_STEPPED);
    EXPECT_NEAR(context.stage.time() - before, double(BOBBINFAIR_MAX_STEPS_PER_FRAME) / BOBBINFAIR_STEPS_PER_SECOND, 1e-6)
        << "at most " << BOBBINFAIR_MAX_STEPS_PER_FRAME << " steps catch up";
    const double caughtUp = context.stage.time();
    for (int i = 1; i <= 30; ++i) bobbinfair_frame(game, after + i * step, nullptr, 0);
    EXPECT_NEAR(context.stage.time() - caughtUp, 1.0, 1e-6) << "then one second of game a second again";

    // A clock that goes back (the host changed clocks) is one line, and the game goes on from it.
    const double went = context.stage.time();
    const std::string said = embedding::stderrOf([&] { bobbinfair_frame(game, 5 * Second, nullptr, 0); });
    EXPECT_EQ(embedding::lines(said), 1u) << said;
    for (int i = 1; i <= 30; ++i) bobbinfair_frame(game, 5 * Second + i * step, nullptr, 0);
    EXPECT_NEAR(context.stage.time() - went, 1.0, 1e-6);
    bobbinfair_destroy(game);
}

TEST(FrameTime, TheTimeInTheBackgroundIsNotPlayed) {
    bobbinfair_game* game = embedding::makeGame();
    ASSERT_NE(game, nullptr);
    engine::Context& context = runtimeOf(game).context();
    bobbinfair_start(game);
    const int64_t step = Second / BOBBINFAIR_STEPS_PER_SECOND;
    for (int i = 0; i < 10; ++i) bobbinfair_frame(game, Start + i * step, nullptr, 0);
    bobbinfair_pause(game);
    bobbinfair_resume(game);
    const double before = context.stage.time();
    const int64_t back = Start + 60 * Second;
    EXPECT_NE(bobbinfair_frame(game, back, nullptr, 0) & BOBBINFAIR_FRAME_STEPPED, 0);
    for (int i = 1; i < 30; ++i) bobbinfair_frame(game, back + i * step, nullptr, 0);
    EXPECT_NEAR(context.stage.time() - before, 1.0, 1e-6) << "a minute away plays nothing of it on return";
    bobbinfair_destroy(game);
}
