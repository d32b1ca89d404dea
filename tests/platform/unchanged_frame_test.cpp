// A frame whose picture is the one last drawn leaves the host's pixels alone and says so (no
// BOBBINFAIR_FRAME_DRAWN): a host then posts nothing. A new surface, a resume, a trim (which
// forgets the last frame) and bobbinfair_draw draw whatever the pixels hold. Each is seen by filling the pixels with a marker
// first.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/bobbinfair.h"
#include "tests/platform/embedding_fixture.h"

namespace {

constexpr int Width = 96, Height = 144;
constexpr size_t Stride = Width * 4;
constexpr uint8_t Marker = 0x5A;
constexpr int64_t Step = 1000000000 / BOBBINFAIR_STEPS_PER_SECOND;

class UnchangedFrame : public ::testing::Test {
protected:
    UnchangedFrame() : game_(embedding::makeGame(Width, Height)), pixels_(Stride * Height) {}
    ~UnchangedFrame() override { bobbinfair_destroy(game_); }

    // One step's frame into marked pixels.
    int frame() {
        std::fill(pixels_.begin(), pixels_.end(), Marker);
        now_ += Step;
        return bobbinfair_frame(game_, now_, pixels_.data(), Stride);
    }
    bool marked() const { return std::all_of(pixels_.begin(), pixels_.end(), [](uint8_t b) { return b == Marker; }); }
    // Steps until a frame changes nothing; false if none does within 10 s of game.
    bool untilUnchanged() {
        for (int i = 0; i < 300; ++i)
            if (!(frame() & BOBBINFAIR_FRAME_DRAWN)) return true;
        return false;
    }

    bobbinfair_game* game_;
    std::vector<uint8_t> pixels_;
    int64_t now_ = 1000;
};

TEST_F(UnchangedFrame, LeavesThePixelsAloneAndSaysSo) {
    ASSERT_NE(game_, nullptr);
    bobbinfair_start(game_);
    EXPECT_TRUE(frame() & BOBBINFAIR_FRAME_DRAWN) << "the first frame";
    EXPECT_FALSE(marked());
    ASSERT_TRUE(untilUnchanged()) << "the first screen never holds still";
    EXPECT_TRUE(marked()) << "an unchanged frame wrote into the pixels";
    EXPECT_TRUE(frame() & BOBBINFAIR_FRAME_STEPPED);
    EXPECT_TRUE(marked());
}

TEST_F(UnchangedFrame, ANewSurfaceAResumeAndADrawAlwaysDraw) {
    ASSERT_NE(game_, nullptr);
    bobbinfair_start(game_);
    frame();
    struct Case {
        const char* name;
        void (*before)(bobbinfair_game*);
    };
    const Case cases[] = {
        {.name = "surface changed", .before = [](bobbinfair_game* g) { bobbinfair_surface_changed(g, Width, Height); }},
        {.name = "resumed", .before = [](bobbinfair_game* g) { bobbinfair_pause(g), bobbinfair_resume(g); }},
        {.name = "memory trimmed", .before = [](bobbinfair_game* g) { bobbinfair_trim_memory(g, 80); }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(untilUnchanged()) << c.name;
        c.before(game_);
        EXPECT_TRUE(frame() & BOBBINFAIR_FRAME_DRAWN) << c.name;
        EXPECT_FALSE(marked()) << c.name;
    }
    ASSERT_TRUE(untilUnchanged());
    std::fill(pixels_.begin(), pixels_.end(), Marker);
    bobbinfair_draw(game_, pixels_.data(), Stride);
    EXPECT_FALSE(marked()) << "bobbinfair_draw";
}

}  // namespace
