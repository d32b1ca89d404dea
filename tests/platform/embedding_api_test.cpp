// The embedding API as a host can misuse it: settings of an older size, null and stale handles,
// and what a frame says it did.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/bobbinfair.h"
#include "tests/platform/embedding_fixture.h"

namespace {

// The settings as the first header with struct_size had them: a host built then keeps working.
struct FirstSettings {
    // Written out by hand because create reads this memory through a pointer to today's settings.
    // The order and types of the members have to stay as they are, with struct_size first, or the
    // fields would be read from the wrong places.
    size_t struct_size;
    const char* writable_dir;
    const char* const* asset_dirs;
    int asset_dir_count;
    int width, height;
    bobbinfair_host host;
    int quiet;
};

}  // namespace

TEST(EmbeddingApi, SettingsOfTheFirstVersionWithASizeMakeAGame) {
    FirstSettings old{};
    // The size of this shorter struct, not of bobbinfair_settings: it tells create where the
    // caller's memory ends, and a larger number would let it read past the object.
    old.struct_size = sizeof old;
    old.width = 320;
    old.height = 480;
    old.quiet = 1;
    bobbinfair_game* game = bobbinfair_create(reinterpret_cast<const bobbinfair_settings*>(&old));
    ASSERT_NE(game, nullptr);
    bobbinfair_start(game);
    // Tests the running bit alone; what else the frame did does not matter here.
    EXPECT_NE(bobbinfair_frame(game, 0, nullptr, 0) & BOBBINFAIR_FRAME_RUNNING, 0);
    bobbinfair_destroy(game);
    EXPECT_EQ(bobbinfair_version(), BOBBINFAIR_VERSION);
}

TEST(EmbeddingApi, SettingsWithoutTheirSizeAreRefusedInOneLine) {
    bobbinfair_settings settings{};   // struct_size left 0, as a host written before it would
    settings.width = 320;
    settings.height = 480;
    // The result is checked inside the capture, so the one line counted below belongs to this
    // create.
    const std::string said = embedding::stderrOf([&] { EXPECT_EQ(bobbinfair_create(&settings), nullptr); });
    EXPECT_EQ(embedding::lines(said), 1u) << said;
    EXPECT_NE(said.find("struct_size"), std::string::npos) << said;
}

// Every call with a null handle, a destroyed one and one from before another create: one line
// each, a safe return, nothing else.
TEST(EmbeddingApi, NullAndStaleHandlesGiveOneLineAndASafeReturn) {
    // Room for 8 by 8 pixels of 4 bytes, which is why the calls below pass a stride of 32.
    uint8_t pixels[4 * 8 * 8];
    size_t stride = 0;
    const struct {
        const char* call;
        // Makes the call and, where it returns something, checks the value given for a handle that
        // reaches no game: 0, null, an empty string or -1. The loops below count the lines.
        std::function<void(bobbinfair_game*)> make;
    } calls[] = {
        {"seed", [](bobbinfair_game* g) { bobbinfair_seed(g, 7); }},
        {"start", [](bobbinfair_game* g) { bobbinfair_start(g); }},
        {"surface_changed", [](bobbinfair_game* g) { bobbinfair_surface_changed(g, 8, 8); }},
        {"frame", [&](bobbinfair_game* g) { EXPECT_EQ(bobbinfair_frame(g, 0, pixels, 32), 0); }},
        {"draw", [&](bobbinfair_game* g) { bobbinfair_draw(g, pixels, 32); }},
        {"pixels", [&](bobbinfair_game* g) { EXPECT_EQ(bobbinfair_pixels(g, &stride), nullptr); }},
        {"touch", [](bobbinfair_game* g) { bobbinfair_touch(g, BOBBINFAIR_TOUCH_DOWN, 0, 1, 1); }},
        {"key", [](bobbinfair_game* g) { bobbinfair_key(g, BOBBINFAIR_KEY_BACK); }},
        {"pause", [](bobbinfair_game* g) { bobbinfair_pause(g); }},
        {"resume", [](bobbinfair_game* g) { bobbinfair_resume(g); }},
        {"deliver", [](bobbinfair_game* g) { bobbinfair_deliver(g, "{}"); }},
        {"flush", [](bobbinfair_game* g) { EXPECT_EQ(bobbinfair_flush(g, 10), 0); }},
        {"trim_memory", [](bobbinfair_game* g) { bobbinfair_trim_memory(g, 80); }},
        {"safe_area", [](bobbinfair_game* g) { bobbinfair_safe_area(g, BOBBINFAIR_FIT_LETTERBOX, 0, 10, 0, 10); }},
        {"screen", [](bobbinfair_game* g) { EXPECT_STREQ(bobbinfair_screen(g), ""); }},
        {"exit_status", [](bobbinfair_game* g) { EXPECT_EQ(bobbinfair_exit_status(g), -1); }},
        {"destroy", [](bobbinfair_game* g) { bobbinfair_destroy(g); }},
    };
    bobbinfair_game* destroyed = embedding::makeGame();
    ASSERT_NE(destroyed, nullptr);
    bobbinfair_destroy(destroyed);
    // Kept for the second half of the test, where it is used while another game is alive.
    bobbinfair_game* earlier = embedding::makeGame();
    bobbinfair_destroy(earlier);

    // The cast is needed: a braced list has to have one element type, and a bare nullptr has a
    // type of its own.
    for (bobbinfair_game* handle : {static_cast<bobbinfair_game*>(nullptr), destroyed}) {
        for (const auto& call : calls) {
            // Captured call by call, so a call that prints two lines cannot make up for one that
            // prints none.
            const std::string said = embedding::stderrOf([&] { call.make(handle); });
            EXPECT_EQ(embedding::lines(said), 1u) << call.call << (handle ? " (destroyed)" : " (null)") << ": " << said;
        }
    }
    // With a live game made after it, an old handle still reaches nothing, and the live game
    // goes on untouched.
    bobbinfair_game* live = embedding::makeGame();
    ASSERT_NE(live, nullptr);
    for (const auto& call : calls) {
        // The table ends with destroy, so this also tries to destroy through the old handle while
        // the live game exists.
        const std::string said = embedding::stderrOf([&] { call.make(earlier); });
        EXPECT_EQ(embedding::lines(said), 1u) << call.call << " (stale): " << said;
    }
    // A live game that has not exited gives -1, but so does a dead handle. The frame below settles
    // it, since a dead handle gives 0 there.
    EXPECT_EQ(bobbinfair_exit_status(live), -1);
    bobbinfair_start(live);
    EXPECT_NE(bobbinfair_frame(live, 0, nullptr, 0), 0) << "the live game was not destroyed by the stale handle";
    bobbinfair_destroy(live);
}

TEST(EmbeddingApi, AFrameSaysWhetherItSteppedAndDrew) {
    bobbinfair_game* game = embedding::makeGame(64, 96);
    ASSERT_NE(game, nullptr);
    bobbinfair_start(game);
    std::vector<uint8_t> pixels(4 * 64 * 96);
    // One step in whole nanoseconds; at 30 steps a second it would be 33333333.
    const int64_t step = 1000000000 / BOBBINFAIR_STEPS_PER_SECOND;
    // The stride of 256 is 64 pixels of 4 bytes. The first frame steps whatever its time is, and
    // the later times are counted from its 5000.
    EXPECT_EQ(bobbinfair_frame(game, 5000, pixels.data(), 256),
              BOBBINFAIR_FRAME_RUNNING | BOBBINFAIR_FRAME_STEPPED | BOBBINFAIR_FRAME_DRAWN) << "the first frame";
    EXPECT_EQ(bobbinfair_frame(game, 5000 + step / 4, pixels.data(), 256), BOBBINFAIR_FRAME_RUNNING)
        << "too soon for a step: nothing changed, nothing drawn";
    // A whole step after the first frame, not after the early call in between, which must not have
    // moved the clock on.
    EXPECT_EQ(bobbinfair_frame(game, 5000 + step, pixels.data(), 256), BOBBINFAIR_FRAME_RUNNING | BOBBINFAIR_FRAME_STEPPED)
        << "a step after which the first screen looks the same: nothing drawn";
    EXPECT_EQ(bobbinfair_frame(game, 5000 + 2 * step, nullptr, 0), BOBBINFAIR_FRAME_RUNNING | BOBBINFAIR_FRAME_STEPPED)
        << "no pixels, nothing drawn";
    // The size is the same as before, and the next frame repeats the last time so that no step is
    // due. The drawing can then only come from this call.
    bobbinfair_surface_changed(game, 64, 96);
    EXPECT_EQ(bobbinfair_frame(game, 5000 + 2 * step, pixels.data(), 256),
              BOBBINFAIR_FRAME_RUNNING | BOBBINFAIR_FRAME_DRAWN) << "a new surface is drawn without a step";
    bobbinfair_destroy(game);
}
