// A 2:3 design on a 20:9 phone: exact fit stretches it to the whole surface; letterbox scales it
// evenly inside the safe area, centred, the bands in the colour of the picture's edge beside them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/embedding.h"
#include "tests/platform/embedding_fixture.h"

namespace {

struct Shot {
    std::vector<uint8_t> pixels;
    int width, height;
    const uint8_t* at(int x, int y) const { return &pixels[(size_t(y) * width + x) * 4]; }
};

bobbinfair_game* phone(int width, int height, int fit, int left, int top, int right, int bottom) {
    bobbinfair_settings settings{};
    settings.struct_size = sizeof settings;
    settings.width = width;
    settings.height = height;
    settings.quiet = 1;
    settings.fit = fit;
    settings.inset_left = left;
    settings.inset_top = top;
    settings.inset_right = right;
    settings.inset_bottom = bottom;
    return bobbinfair_create(&settings);
}

Shot shoot(bobbinfair_game* game, int width, int height) {
    Shot shot{std::vector<uint8_t>(size_t(width) * height * 4, 0x5a), width, height};
    bobbinfair_start(game);
    for (int i = 0; i < 60; ++i) bobbinfair_frame(game, i * 33333334LL, shot.pixels.data(), size_t(width) * 4);
    return shot;
}

bool sameColour(const uint8_t* a, const uint8_t* b) { return std::memcmp(a, b, 4) == 0; }

}  // namespace

TEST(Letterbox, TheDesignIsScaledEvenlyInTheSafeAreaAndTheBandsTakeItsEdgesColours) {
    const struct {
        int width, height, left, top, right, bottom;
        engine::Box viewport;   // where the design lands
    } phones[] = {
        {1080, 2400, 0, 110, 0, 60, {0, 415, 1080, 1620}},     // portrait: bands above and below
        {1080, 2400, 0, 0, 0, 0, {0, 390, 1080, 1620}},        // no insets: centred on the screen
        {2400, 1080, 120, 0, 0, 0, {900, 0, 720, 1080}},       // on its side: bands left and right
    };
    for (const auto& p : phones) {
        SCOPED_TRACE(std::to_string(p.width) + " x " + std::to_string(p.height));
        bobbinfair_game* game = phone(p.width, p.height, BOBBINFAIR_FIT_LETTERBOX, p.left, p.top, p.right, p.bottom);
        ASSERT_NE(game, nullptr);
        const engine::View& view = runtimeOf(game).context().view;
        const engine::Box port = view.viewport();
        EXPECT_EQ(port.x, p.viewport.x);
        EXPECT_EQ(port.y, p.viewport.y);
        EXPECT_EQ(port.width, p.viewport.width);
        EXPECT_EQ(port.height, p.viewport.height);
        EXPECT_FLOAT_EQ(view.scaleX(), view.scaleY()) << "scaled evenly";
        // A touch at the design's top left corner is that corner of the viewport.
        const engine::Point corner = view.toDesign(engine::Point(port.x, port.y));
        EXPECT_NEAR(corner.x, 0, 1e-3);
        EXPECT_NEAR(corner.y, view.design().height, 1e-3);

        const Shot shot = shoot(game, p.width, p.height);
        const int x0 = int(port.x), y0 = int(port.y), x1 = x0 + int(port.width) - 1, y1 = y0 + int(port.height) - 1;
        if (y0 > 0) {
            // Every pixel of a band is its one colour, the average of the edge row beside it.
            for (int x = 0; x < p.width; x += 7) {
                EXPECT_TRUE(sameColour(shot.at(x, 0), shot.at(0, y0 - 1))) << "top band at " << x;
                EXPECT_TRUE(sameColour(shot.at(x, p.height - 1), shot.at(0, y1 + 1))) << "bottom band at " << x;
            }
            EXPECT_NEAR(shot.at(0, 0)[2], shot.at(p.width / 2, y0)[2], 40) << "the sky runs on above";
        } else {
            for (int y = 0; y < p.height; y += 7) {
                EXPECT_TRUE(sameColour(shot.at(0, y), shot.at(x0 - 1, 0))) << "left band at " << y;
                EXPECT_TRUE(sameColour(shot.at(p.width - 1, y), shot.at(x1 + 1, 0))) << "right band at " << y;
            }
        }
        EXPECT_NE(shot.at(0, 0)[0], 0x5a) << "the bands are drawn over what the buffer held";
        bobbinfair_destroy(game);
    }
}

TEST(Letterbox, ExactFitIsTheDefaultAndStretchesToTheWholeSurface) {
    bobbinfair_game* game = phone(1080, 2400, BOBBINFAIR_FIT_EXACT, 0, 110, 0, 60);
    ASSERT_NE(game, nullptr);
    const engine::View& view = runtimeOf(game).context().view;
    EXPECT_EQ(view.viewport().width, 1080);
    EXPECT_EQ(view.viewport().height, 2400);
    EXPECT_FLOAT_EQ(view.scaleY() / view.scaleX(), (2400.0f / 960) / (1080.0f / 640)) << "stretched 1.48 times in height";
    bobbinfair_destroy(game);

    // A safe area that arrives later moves the letterboxed design at the next frame.
    game = phone(1080, 2400, BOBBINFAIR_FIT_EXACT, 0, 0, 0, 0);
    ASSERT_NE(game, nullptr);
    bobbinfair_safe_area(game, BOBBINFAIR_FIT_LETTERBOX, 0, 300, 0, 0);
    EXPECT_EQ(runtimeOf(game).context().view.viewport().y, 300 + (2100 - 1620) / 2);
    bobbinfair_safe_area(game, BOBBINFAIR_FIT_EXACT, 0, 300, 0, 0);
    EXPECT_EQ(runtimeOf(game).context().view.viewport().height, 2400) << "and back to exact";
    bobbinfair_destroy(game);
}
