// The texture cache: real PNG files decoded once by name into RGBA pixels, a visible stand-in for
// a picture that is missing or broken (reported once), and clearing while sprites still show them.
#include "engine/textures/textures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include "engine/files/files.h"
#include "engine/trace/trace.h"
#include "tests/engine/service_fixtures.h"

namespace {

using engine::Texture;
using engine::Textures;
using testing_support::EventLog;
using testing_support::TempFolder;

// The RGBA bytes of one pixel.
struct Rgba {
    Uint8 r, g, b, a;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

Rgba pixel(const Texture* texture, int x, int y) {
    const SDL_Surface* s = texture->surface();
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Writes a real PNG: `format` chooses the file's pixel layout; pixel (0,0) is `corner`, the rest
// is half-transparent blue.
void savePng(const std::string& path, int w, int h, Uint32 format, Rgba corner) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 128));
    SDL_Rect one{0, 0, 1, 1};
    SDL_FillRect(s, &one, SDL_MapRGBA(s->format, corner.r, corner.g, corner.b, corner.a));
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

class TexturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.write("scene3/.keep", "");
        savePng(folder.file("scene3/cloth.png"), 4, 3, SDL_PIXELFORMAT_RGBA32, {255, 0, 0, 255});
        savePng(folder.file("black.png"), 2, 2, SDL_PIXELFORMAT_ARGB8888, {10, 20, 30, 255});
        folder.write("broken.png", "this is not a picture");
        files.setRoots({folder.path()});
        files.addSearchPath("scene3");
    }
    TempFolder folder;
    engine::Files files;
    engine::Trace trace;
    EventLog log{trace};
    Textures textures{files, trace};
};

TEST_F(TexturesTest, DecodesARealPictureIntoRgbaPixels) {
    struct Case {
        const char* file;
        int w, h;
        Rgba corner, rest;
    };
    const Case cases[] = {
        {"cloth.png", 4, 3, {255, 0, 0, 255}, {0, 0, 255, 128}},
        {"black.png", 2, 2, {10, 20, 30, 255}, {0, 0, 255, 128}},  // stored in another pixel order
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Texture* t = textures.get(c.file);
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->standIn());
        EXPECT_EQ(t->file(), c.file);
        EXPECT_EQ(t->width(), c.w);
        EXPECT_EQ(t->height(), c.h);
        EXPECT_EQ(t->surface()->format->format, Uint32(SDL_PIXELFORMAT_RGBA32));
        EXPECT_TRUE(pixel(t, 0, 0) == c.corner);
        EXPECT_TRUE(pixel(t, 1, 1) == c.rest);
    }
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(TexturesTest, CachesEachPictureOnceUntilCleared) {
    Texture* cloth = textures.get("cloth.png");
    EXPECT_EQ(textures.get("cloth.png"), cloth);
    EXPECT_EQ(textures.count(), 1u);
    textures.get("black.png");
    EXPECT_EQ(textures.count(), 2u);

    static int freed = 0;
    cloth->rendererData = &freed;
    cloth->freeRendererData = [](void* data) { ++*static_cast<int*>(data); };
    std::shared_ptr<Texture> shown = textures.share(cloth);  // as a sprite showing it holds it
    ASSERT_EQ(shown.get(), cloth);

    textures.clear();
    EXPECT_EQ(textures.count(), 0u);
    EXPECT_EQ(shown->width(), 4) << "a texture still shown stays alive";
    EXPECT_EQ(freed, 0);
    EXPECT_EQ(textures.share(cloth), nullptr) << "no longer in the cache";

    Texture* again = textures.get("cloth.png");
    EXPECT_NE(again, cloth) << "decoded afresh after a clear";
    EXPECT_EQ(textures.count(), 1u);
    shown.reset();
    EXPECT_EQ(freed, 1) << "the renderer's copy goes with the last holder";
}

TEST_F(TexturesTest, AMissingOrBrokenPictureShowsAStandInReportedOnce) {
    for (const char* file : {"nowhere.png", "broken.png"}) {
        SCOPED_TRACE(file);
        log.clear();
        Texture* t = textures.get(file);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->standIn());
        EXPECT_EQ(t->width(), 64);
        EXPECT_EQ(t->height(), 64);
        EXPECT_TRUE(pixel(t, 0, 0) == (Rgba{255, 0, 255, 255})) << "magenta";
        EXPECT_TRUE(pixel(t, 8, 0) == (Rgba{0, 0, 0, 255})) << "black";
        EXPECT_TRUE(pixel(t, 8, 8) == (Rgba{255, 0, 255, 255}));
        textures.get(file);
        textures.clear();
        textures.get(file);
        auto errors = log.errors();
        ASSERT_EQ(errors.size(), 1u) << "once per file name";
        EXPECT_NE(errors[0].find(file), std::string::npos) << errors[0];
    }
}

TEST_F(TexturesTest, APictureByPathIsReadAfreshEachTime) {
    // The photo file is rewritten by every capture.
    const std::string photo = folder.file("GalleryImageName.png");
    savePng(photo, 6, 5, SDL_PIXELFORMAT_RGBA32, {1, 2, 3, 255});
    std::shared_ptr<Texture> first = textures.share(textures.getPath(photo));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width(), 6);
    savePng(photo, 7, 8, SDL_PIXELFORMAT_RGBA32, {1, 2, 3, 255});
    Texture* second = textures.getPath(photo);
    EXPECT_EQ(second->width(), 7);
    EXPECT_EQ(first->width(), 6) << "the earlier photo stays alive where it is shown";
    EXPECT_EQ(textures.count(), 1u);
    EXPECT_TRUE(log.errors().empty());
}

}  // namespace
