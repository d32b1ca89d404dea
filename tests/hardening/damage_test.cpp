// Drawing only what changed: on every frame of the longest walkthrough, the frame a renderer
// draws over its last one (nothing, a few rectangles, or all) equals the frame drawn whole, byte
// for byte, at a size that shrinks the design and at a tall phone's shape that stretches it. Both
// that renderer and a second drawing whole split every frame and part into bands of a few rows
// on three threads; the frame they are held to is drawn on one.
// `make test` plays it at small sizes; `make test-damage` at 480 x 720 and 1080 x 2400
// (BF_DAMAGE_SIZES=WxH,WxH).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>
#include <string>

#include "engine/nodes/scene.h"
#include "engine/render/renderer.h"
#include "platform/ndk_helper.h"
#include "tests/hardening/game_fixture.h"

namespace {

using engine::Renderer;

// The first differing pixel of two frames of one size, or -1.
long firstDifference(const engine::ImageView& a, const engine::ImageView& b) {
    for (int y = 0; y < a.height; ++y)
        if (std::memcmp(a.row(y), b.row(y), size_t(a.width) * 4) != 0)
            for (int x = 0; x < a.width; ++x)
                if (std::memcmp(a.at(x, y), b.at(x, y), 4) != 0) return long(y) * a.width + x;
    return -1;
}

std::vector<engine::Extent> sizes() {
    const char* wanted = std::getenv("BF_DAMAGE_SIZES");
    std::vector<engine::Extent> out;
    std::istringstream list(wanted ? wanted : "160x240,216x480");
    for (std::string size; std::getline(list, size, ',');) {
        int width = 0, height = 0;
        if (std::sscanf(size.c_str(), "%dx%d", &width, &height) == 2 && width > 0 && height > 0)
            out.push_back({float(width), float(height)});
    }
    return out;
}

// Plays `walkthrough` at `size`, holding every frame drawn over the last one and every frame
// drawn whole in bands to the frame drawn whole on one thread.
void everyFrameEqualsTheWholeFrame(engine::Extent size, const std::string& walkthrough) {
    engine::Options options = hardening::quietOptions();
    options.windowPixels = size;
    hardening::Game game(options);
    Renderer changes(game.context.view, game.context.trace), whole(game.context.view, game.context.trace),
        banded(game.context.view, game.context.trace);
    // Bands of any size, so that even a small part is split, at heights that do not divide evenly.
    changes.drawInBands(3, 1);
    banded.drawInBands(3, 1);
    whole.drawInBands(1);
    const int width = int(options.windowPixels.width), height = int(options.windowPixels.height);
    engine::png::Pixels kept, full, inBands;
    ASSERT_TRUE(kept.allocate(width, height) && full.allocate(width, height) && inBands.allocate(width, height));
    int frames = 0, mismatches = 0, counts[3] = {};
    game.afterFrame = [&] {
        engine::Stage& stage = game.context.stage;
        const Renderer::Drawn drawn =
            changes.drawChanges(kept.view(), true, stage);
        whole.draw(full.view(), stage);
        banded.draw(inBands.view(), stage);
        ++frames;
        ++counts[int(drawn)];
        const long at = firstDifference(kept.view(), full.view());
        if (at >= 0 && ++mismatches <= 3)
            ADD_FAILURE() << "frame " << frames << " in " << game.runningScreen() << ", drawn "
                          << (drawn == Renderer::Drawn::Part ? "in part" : drawn == Renderer::Drawn::Whole ? "whole" : "not at all")
                          << ": pixel (" << at % width << ", " << at / width << ") differs";
        const long atBand = firstDifference(inBands.view(), full.view());
        if (atBand >= 0 && ++mismatches <= 3)
            ADD_FAILURE() << "frame " << frames << " in " << game.runningScreen() << ", drawn whole in bands: pixel ("
                          << atBand % width << ", " << atBand / width << ") differs";
    };
    game.launch();
    const hardening::Walk walk = hardening::playWalkthrough(
        game, walkthrough, [&](const std::string& text) { deliverHostMessage(game.context, text); });
    EXPECT_TRUE(walk.finished) << walk.file << ":" << walk.line << ": " << walk.why;
    EXPECT_EQ(mismatches, 0) << "of " << frames << " frames";
    EXPECT_GT(counts[int(Renderer::Drawn::Part)], 0) << "no frame was drawn in part";
    EXPECT_GT(counts[int(Renderer::Drawn::Unchanged)], 0) << "every frame changed";
    std::printf("%d frames: %d unchanged, %d in part, %d whole\n", frames, counts[0], counts[1], counts[2]);
}

class Damage : public ::testing::TestWithParam<engine::Extent> {};

TEST_P(Damage, EveryFrameDrawnOverTheLastEqualsTheWholeFrame) {
    everyFrameEqualsTheWholeFrame(GetParam(), hardening::longestWalkthrough());
}

// The same on the intro alone (the launch, the menu and the morning's drags and rubs), short
// enough for ThreadSanitizer to watch the band threads read the pictures the decoders fill.
TEST(DamageShort, TheIntroDrawnInPartAndInBandsEqualsTheWholeFrame) {
    everyFrameEqualsTheWholeFrame({160, 240}, std::string(BF_WALKTHROUGH_DIR) + "/intro.txt");
}

INSTANTIATE_TEST_SUITE_P(Sizes, Damage, ::testing::ValuesIn(sizes()),
                         [](const auto& info) {
                             return std::to_string(int(info.param.width)) + "x" + std::to_string(int(info.param.height));
                         });

}  // namespace
