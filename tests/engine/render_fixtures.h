#pragma once
// Fixtures for the drawing tests: a fresh engine over a temporary asset folder holding real PNG
// pictures, and pixel reads in design points.
#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/textures/image.h"
#include "tests/engine/service_fixtures.h"

namespace testing_support {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 255;
};

// Writes a PNG of `width` x `height`; `colourAt(x, y)` gives each pixel (x from the left, y from the top).
template <class ColourAt>
void writePng(const std::string& path, int width, int height, ColourAt colourAt) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Rgba c = colourAt(x, y);
            Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = Uint8(c.r), p[1] = Uint8(c.g), p[2] = Uint8(c.b), p[3] = Uint8(c.a);
        }
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

inline void writeSolidPng(const std::string& path, int width, int height, Rgba colour) {
    writePng(path, width, height, [colour](int, int) { return colour; });
}

// The pixel of an RGBA32 surface at window pixel (x, y), origin top left.
inline Rgba pixelAt(SDL_Surface* s, int x, int y) {
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return {-1, -1, -1, -1};
    SDL_Surface* rgba = s->format->format == SDL_PIXELFORMAT_RGBA32 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    Rgba c{p[0], p[1], p[2], p[3]};
    if (rgba != s) SDL_FreeSurface(rgba);
    return c;
}

// The same of the engine's own frame.
inline Rgba pixelAt(const engine::ImageView& frame, int x, int y) {
    if (!frame || x < 0 || y < 0 || x >= frame.width || y >= frame.height) return {-1, -1, -1, -1};
    const uint8_t* p = frame.at(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// The window pixel that shows design point (x, y) with exact fit: y flipped, each axis scaled.
template <class Pixels>
Rgba designPixel(const Pixels& s, const engine::View& view, float x, float y) {
    return pixelAt(s, static_cast<int>(x * view.scaleX()), static_cast<int>((view.design().height - y) * view.scaleY()));
}

inline bool near(Rgba c, Rgba want, int tolerance = 3) {
    return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
           std::abs(c.b - want.b) <= tolerance;
}

inline std::string show(Rgba c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

const Rgba Black{0, 0, 0}, White{255, 255, 255}, Red{255, 0, 0}, Green{0, 255, 0}, Blue{0, 0, 255};

// One engine per test over a temporary asset root holding "white.png", "red.png", "green.png",
// "blue.png" (40 x 40) and "halves.png" (40 x 20: left half red, right half green).
class DrawingTest : public ::testing::Test {
protected:
    explicit DrawingTest(engine::Extent windowPixels = {320, 480}) {
        writeSolidPng(assets_.file("white.png"), 40, 40, White);
        writeSolidPng(assets_.file("red.png"), 40, 40, Red);
        writeSolidPng(assets_.file("green.png"), 40, 40, Green);
        writeSolidPng(assets_.file("blue.png"), 40, 40, Blue);
        writePng(assets_.file("halves.png"), 40, 20, [](int x, int) { return x < 20 ? Red : Green; });
        options_.assetRoots = {assets_.path()};
        options_.writableDir = writable_.path();
        options_.windowPixels = windowPixels;
        options_.silentErrors = true;
        makeContext();
    }
    ~DrawingTest() override { dropContext(); }

    void makeContext() {
        context_ = std::make_unique<engine::Context>(options_);
        log_ = std::make_unique<EventLog>(context_->trace);
    }
    void dropContext() {
        log_.reset();
        context_.reset();
    }

    TempFolder assets_, writable_;
    engine::Options options_;
    std::unique_ptr<engine::Context> context_;
    std::unique_ptr<EventLog> log_;
};

}  // namespace testing_support
