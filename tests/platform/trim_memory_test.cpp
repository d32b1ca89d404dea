// onTrimMemory: pictures no screen shows are given back, and the process's resident memory falls.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/nodes/scene.h"
#include "platform/embedding.h"
#include "tests/platform/embedding_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

}  // namespace

TEST(TrimMemory, PicturesNoScreenShowsAreGivenBack) {
    bobbinfair_game* game = embedding::makeGame(320, 480);
    ASSERT_NE(game, nullptr);
    bobbinfair_start(game);
    for (int i = 0; i < 3; ++i) bobbinfair_frame(game, i * 33333334LL, nullptr, 0);
    engine::Context& context = runtimeOf(game).context();
    // Opened ahead, as a screen's set-up opens what it shows later: whole-screen pictures of
    // later screens, none of them on screen now (2.4 MB each decoded).
    const std::vector<std::string> ahead = {"scene3/bg.png",  "scene4/bg.png",   "scene5/bg.png",
                                            "scene6/bg.png",  "scene1/room.png", "scene2/street.png",
                                            "loading/bg.png", "exitMenu/shade.png"};
    context.textures.preload(ahead);
    context.textures.finishAll();
    const size_t cached = context.textures.count();
    const double before = residentMegabytes();
    bobbinfair_trim_memory(game, 80);
    const double after = residentMegabytes();
    EXPECT_LT(context.textures.count(), cached);
    EXPECT_LT(after, before - 1.0) << "resident " << before << " MB before the trim, " << after << " after";
    EXPECT_NE(bobbinfair_frame(game, 4 * 33333334LL, nullptr, 0) & BOBBINFAIR_FRAME_RUNNING, 0) << "the game goes on";
    bobbinfair_destroy(game);
}

// The photo's buffer is a whole frame at the surface's size (8 MB at 1080 x 1920): once nothing
// shows the photo it goes at the next frame, with no trim, and is not held till the next capture.
TEST(TrimMemory, ThePhotosBufferGoesOnceNothingShowsIt) {
    testing_support::TempFolder folder;
    bobbinfair_game* game = embedding::makeGame(1080, 1920, folder.path().c_str());
    ASSERT_NE(game, nullptr);
    bobbinfair_start(game);
    for (int i = 0; i < 3; ++i) bobbinfair_frame(game, i * 33333334LL, nullptr, 0);
    // What the trace says of each photo: a screen change of the game meanwhile cancels only the
    // completion.
    std::vector<bool> taken;
    runtimeOf(game).context().trace.subscribe([&](const engine::Event& event) {
        if (event.ev == "capture") taken.push_back(event.find("ok")->flag);
    });
    int frame = 3;
    auto photo = [&] {   // until the frame that reports it
        engine::captureFrame("photo.png", nullptr);
        for (const size_t before = taken.size(); taken.size() == before && frame < 100; ++frame)
            bobbinfair_frame(game, frame * 33333334LL, nullptr, 0);
    };
    photo();
    ASSERT_EQ(taken, std::vector<bool>{true});
    const double before = residentMegabytes();
    bobbinfair_frame(game, frame++ * 33333334LL, nullptr, 0);
    const double after = residentMegabytes();
    EXPECT_LT(after, before - 7.0) << "resident " << before << " MB before the frame, " << after << " after";
    photo();
    EXPECT_EQ(taken, (std::vector<bool>{true, true})) << "the next capture makes a buffer of its own";
    bobbinfair_destroy(game);
}
