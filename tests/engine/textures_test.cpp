// The texture cache: real PNG files decoded once by name into RGBA pixels (in the background, or
// where they are first needed), a visible stand-in for a picture that is missing or broken
// (reported once), and pictures kept once while sprites still show them.
#include "engine/textures/textures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/files/files.h"
#include "engine/trace/trace.h"
#include "tests/engine/service_fixtures.h"
#include "tests/support/address_limit.h"
#include "tests/support/hostile_png.h"

namespace {

using engine::Texture;
using engine::Textures;
using testing_support::EventLog;
using testing_support::TempFolder;
using namespace testing_support;

// The RGBA bytes of one pixel.
struct Rgba {
    Uint8 r, g, b, a;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

Rgba pixel(const Texture* texture, int x, int y) {
    const uint8_t* p = texture->pixels().at(x, y);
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

// A PNG in one of the file layouts the texture cache must turn into RGBA, and what each pixel must
// become. Samples are numbers of `bits` bits: palette indices, grey levels or colour channels.
struct Layout {
    const char* name;
    int colourType, bits, width, height;
    bool interlaced;
    int paletteSize = 0, alphas = 0;   // palette entries, and how many of them carry an alpha
    int filter = 0;                    // one row filter for every row (libpng's PNG_FILTER_*), 0 for libpng's choice
};

int channels(int colourType) {
    switch (colourType) {
        case PNG_COLOR_TYPE_GRAY: case PNG_COLOR_TYPE_PALETTE: return 1;
        case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
        case PNG_COLOR_TYPE_RGB: return 3;
        default: return 4;
    }
}

int sample(const Layout& l, int x, int y, int c) {
    int levels = l.colourType == PNG_COLOR_TYPE_PALETTE ? l.paletteSize : 1 << l.bits;
    // Under one forced filter the samples are scattered: over the whole range on every other pair
    // of rows (sums past a byte), over four levels on the rest (ties between the predictor's choices).
    const int spread = (y / 2) % 2 ? levels : 4;
    if (l.filter) return int((uint32_t(x * 7919 + y * 104729 + c * 31) * 2654435761u) >> 13) % spread;
    return (x * 7 + y * 3 + c * 5) % levels;
}

Rgba paletteEntry(const Layout& l, int i) {
    return {Uint8(i * 40), Uint8(255 - i), Uint8(i * 3), Uint8(i < l.alphas ? 10 + i * 2 : 255)};
}

Rgba expected(const Layout& l, int x, int y) {
    if (l.colourType == PNG_COLOR_TYPE_PALETTE) return paletteEntry(l, sample(l, x, y, 0));
    auto level = [&](int c) {   // to 8 bits: low depths scale up, 16 bits keep their high byte
        int v = sample(l, x, y, c);
        return Uint8(l.bits == 16 ? v >> 8 : v * 255 / ((1 << l.bits) - 1));
    };
    switch (l.colourType) {
        case PNG_COLOR_TYPE_GRAY: return {level(0), level(0), level(0), 255};
        case PNG_COLOR_TYPE_GRAY_ALPHA: return {level(0), level(0), level(0), level(1)};
        case PNG_COLOR_TYPE_RGB: return {level(0), level(1), level(2), 255};
        default: return {level(0), level(1), level(2), level(3)};
    }
}

// Writes the layout's samples with libpng, one byte (two at 16 bits) a sample before packing.
void writeLayout(const std::string& path, const Layout& l) {
    FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, out);
    png_set_IHDR(png, info, l.width, l.height, l.bits, l.colourType,
                 l.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    std::vector<png_byte> alpha;
    for (int i = 0; i < l.paletteSize; ++i) {
        Rgba e = paletteEntry(l, i);
        palette.push_back({e.r, e.g, e.b});
        if (i < l.alphas) alpha.push_back(e.a);
    }
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), l.paletteSize);
    if (!alpha.empty()) png_set_tRNS(png, info, alpha.data(), l.alphas, nullptr);
    if (l.filter) png_set_filter(png, PNG_FILTER_TYPE_BASE, l.filter);
    png_write_info(png, info);
    if (l.bits < 8) png_set_packing(png);
    int bytes = l.bits == 16 ? 2 : 1, perPixel = channels(l.colourType);
    std::vector<std::vector<png_byte>> rows(l.height, std::vector<png_byte>(size_t(l.width) * perPixel * bytes));
    std::vector<png_bytep> pointers;
    for (int y = 0; y < l.height; ++y) {
        for (int x = 0; x < l.width; ++x)
            for (int c = 0; c < perPixel; ++c) {
                int v = sample(l, x, y, c);
                png_byte* at = &rows[y][(size_t(x) * perPixel + c) * bytes];
                if (bytes == 2) *at++ = png_byte(v >> 8);
                *at = png_byte(v);
            }
        pointers.push_back(rows[y].data());
    }
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
}

class TexturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.write("scene3/.keep", "");
        savePng(folder.file("scene3/cloth.png"), 4, 3, SDL_PIXELFORMAT_RGBA32, {255, 0, 0, 255});
        savePng(folder.file("black.png"), 2, 2, SDL_PIXELFORMAT_ARGB8888, {10, 20, 30, 255});
        folder.write("broken.png", "this is not a picture");
        // A real PNG cut short, and one with a byte of its compressed pixels changed.
        const std::string whole = folder.read("black.png");
        folder.write("cut.png", whole.substr(0, whole.size() / 2));
        std::string garbled = whole;
        garbled[garbled.find("IDAT") + 6] ^= 0x10;
        folder.write("garbled.png", garbled);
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
        EXPECT_EQ(t->pixels().stride, size_t(c.w) * 4);
        EXPECT_TRUE(pixel(t, 0, 0) == c.corner);
        EXPECT_TRUE(pixel(t, 1, 1) == c.rest);
    }
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(TexturesTest, EveryFileLayoutBecomesTheSameRgbaPixels) {
    const Layout layouts[] = {
        {"palette of 2 at 1 bit, a width off the byte", PNG_COLOR_TYPE_PALETTE, 1, 13, 5, false, 2},
        {"palette of 3 at 2 bits, some entries translucent", PNG_COLOR_TYPE_PALETTE, 2, 7, 4, false, 3, 2},
        {"palette of 16 at 4 bits, interlaced", PNG_COLOR_TYPE_PALETTE, 4, 9, 9, true, 16, 16},
        {"palette of 200 at 8 bits, alpha on the first 50", PNG_COLOR_TYPE_PALETTE, 8, 31, 6, false, 200, 50},
        {"grey at 4 bits", PNG_COLOR_TYPE_GRAY, 4, 6, 3, false},
        {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, 5, 4, false},
        {"colour at 16 bits", PNG_COLOR_TYPE_RGB, 16, 4, 4, false},
        {"colour and alpha, interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, 11, 10, true},
        // Colour and alpha rows are unfiltered a pixel at a time: each filter alone, a width that
        // leaves the sixteen-byte steps a tail, a single column.
        {"colour and alpha, no filter", PNG_COLOR_TYPE_RGB_ALPHA, 8, 13, 6, false, 0, 0, PNG_FILTER_NONE},
        {"colour and alpha, sub", PNG_COLOR_TYPE_RGB_ALPHA, 8, 13, 6, false, 0, 0, PNG_FILTER_SUB},
        {"colour and alpha, up", PNG_COLOR_TYPE_RGB_ALPHA, 8, 13, 6, false, 0, 0, PNG_FILTER_UP},
        {"colour and alpha, average", PNG_COLOR_TYPE_RGB_ALPHA, 8, 13, 6, false, 0, 0, PNG_FILTER_AVG},
        {"colour and alpha, paeth", PNG_COLOR_TYPE_RGB_ALPHA, 8, 13, 6, false, 0, 0, PNG_FILTER_PAETH},
        {"colour and alpha, paeth, one column", PNG_COLOR_TYPE_RGB_ALPHA, 8, 1, 7, false, 0, 0, PNG_FILTER_PAETH},
        {"colour and alpha, average, wide", PNG_COLOR_TYPE_RGB_ALPHA, 8, 67, 5, false, 0, 0, PNG_FILTER_AVG},
    };
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.name);
        const std::string file = std::string(l.name) + ".png";
        writeLayout(folder.file(file), l);
        Texture* t = textures.get(file);
        ASSERT_FALSE(t->standIn());
        ASSERT_EQ(t->width(), l.width);
        ASSERT_EQ(t->height(), l.height);
        int wrong = 0;
        for (int y = 0; y < l.height; ++y)
            for (int x = 0; x < l.width; ++x)
                if (!(pixel(t, x, y) == expected(l, x, y)) && wrong++ == 0) ADD_FAILURE() << "first wrong pixel at " << x << "," << y;
        EXPECT_EQ(wrong, 0);
    }
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(TexturesTest, KeepsEachPictureOnceWhileAnySpriteShowsIt) {
    Texture* cloth = textures.get("cloth.png");
    EXPECT_EQ(textures.get("cloth.png"), cloth);
    EXPECT_EQ(textures.count(), 1u);
    textures.get("black.png");
    EXPECT_EQ(textures.count(), 2u);

    std::shared_ptr<Texture> shown = textures.share(cloth);  // as a sprite showing it holds it
    ASSERT_EQ(shown.get(), cloth);

    // The next screen's set-up clears the cache while this one still shows the cloth; both files
    // change on disk, so a second read would show.
    savePng(folder.file("scene3/cloth.png"), 5, 5, SDL_PIXELFORMAT_RGBA32, {255, 0, 0, 255});
    savePng(folder.file("black.png"), 3, 3, SDL_PIXELFORMAT_RGBA32, {10, 20, 30, 255});
    textures.clear();
    EXPECT_EQ(textures.count(), 0u);
    EXPECT_EQ(shown->width(), 4) << "a texture still shown stays alive";
    EXPECT_EQ(textures.share(cloth), nullptr) << "no longer in the cache";

    textures.preload({"cloth.png", "black.png"});   // as the next screen's layout loads
    EXPECT_EQ(textures.get("cloth.png"), cloth) << "still shown: handed out again, not read twice";
    EXPECT_EQ(textures.share(cloth), shown);
    EXPECT_EQ(textures.get("black.png")->width(), 3) << "nobody held it: read afresh";
    EXPECT_EQ(textures.count(), 2u);

    textures.clear();
    std::weak_ptr<Texture> gone = shown;
    shown.reset();
    EXPECT_TRUE(gone.expired()) << "freed with its last holder";
    EXPECT_EQ(textures.get("cloth.png")->width(), 5) << "read afresh once nobody holds it";
}

TEST_F(TexturesTest, AMissingOrBrokenPictureShowsAStandInReportedOnce) {
    for (const char* file : {"nowhere.png", "broken.png", "cut.png", "garbled.png"}) {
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

// --- hostile files -------------------------------------------------------------------------------

// Each is refused before it costs more than its own bytes, with its reason on the one error line,
// and shows the stand-in. Pictures are PNG only: other formats named .png are not decoded at all.
TEST_F(TexturesTest, HostilePicturesAreRefusedWithTheirReasonAndAStandIn) {
    // A palette picture with a byte of its compressed pixels changed (its chunk's CRC no longer
    // holds): the decoder fails midway through the rows, and its error jump must leave nothing
    // behind (LeakSanitizer checks it).
    writeLayout(folder.file("palette.png"), {"", PNG_COLOR_TYPE_PALETTE, 1, 300, 200, false, 2});
    std::string palette = folder.read("palette.png");
    palette[palette.find("IDAT") + 40] ^= 0x55;
    folder.write("palette-bad-crc.png", palette);
    struct Case {
        const char* file;
        std::string bytes;
        const char* why;
    };
    const Case cases[] = {
        {"23200-squared.png", claimingPng(23200, 23200), "over the budget"},
        {"16384-squared.png", claimingPng(16384, 16384), "over the budget"},
        {"one-row-over.png", claimingPng(4096, 4097), "over the budget"},
        {"drawing.png", svgFile(), "not a PNG file"},
        {"animation.png", gifFile(), "not a PNG file"},
        {"bitmap.png", bmpFile(), "not a PNG file"},
        {"palette-bad-crc.png", "", "cannot be decoded"},
        // Names that reach outside the asset folders are refused before any file is looked at.
        {"/etc/hostname", "", "refused"},
        {"../black.png", "", "refused"},
        {"scene3/../black.png", "", "refused"},   // a real file, even so
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (!c.bytes.empty()) folder.write(c.file, c.bytes);
        log.clear();
        Texture* t = textures.get(c.file);
        EXPECT_TRUE(t->standIn());
        EXPECT_EQ(t->width(), 64);
        auto errors = log.errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.file), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.why), std::string::npos) << errors[0];
    }
    // The batch decoder refuses them too, leaving each to be reported where it is shown.
    textures.clear();
    std::vector<std::string> all;
    for (const Case& c : cases) all.push_back(c.file);
    textures.preload(all);
    EXPECT_EQ(textures.count(), 0u);
}

// The budget is 4096 x 4096 pixels: a picture of exactly that still decodes.
TEST_F(TexturesTest, APictureAtTheBudgetStillDecodes) {
    writeLayout(folder.file("largest.png"), {"", PNG_COLOR_TYPE_PALETTE, 1, 4096, 4096, false, 2});
    Texture* t = textures.get("largest.png");
    EXPECT_FALSE(t->standIn());
    EXPECT_EQ(t->width(), 4096);
    EXPECT_TRUE(pixel(t, 4095, 4095) == expected({"", PNG_COLOR_TYPE_PALETTE, 1, 4096, 4096, false, 2}, 4095, 4095));
    EXPECT_TRUE(log.errors().empty());
}

// A picture is judged by its first bytes before its file is read: a header over the budget costs
// nothing, however large the file behind it (64 GB here, more than any machine running this has).
TEST_F(TexturesTest, APictureIsJudgedByItsHeaderBeforeItsFileIsRead) {
    folder.writeSparse("vast-header.png", uint64_t(64) << 30, claimingPng(23200, 23200));
    Texture* t = textures.get("vast-header.png");
    EXPECT_TRUE(t->standIn());
    const auto errors = log.errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("over the budget"), std::string::npos) << errors[0];
}

// A file whose header is fine but that is too large for the memory there is: the stand-in and
// one line, never an abort. In a child whose address space is held to 1 GB above what it uses,
// reading a 5 GB file is refused by the allocator, as on a phone with little memory left.
TEST_F(TexturesTest, AFileLargerThanTheMemoryThereIsIsTheStandIn) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers reserve more address space than any limit leaves";
#else
    if (!support::addressLimitHolds()) GTEST_SKIP() << "the address-space limit is not applied here";
    folder.writeSparse("vast.png", uint64_t(5) << 30, claimingPng(64, 64));
    auto child = [this] {
        std::ifstream status("/proc/self/status");
        std::string line;
        uint64_t usedKb = 0;
        while (std::getline(status, line))
            if (line.rfind("VmSize:", 0) == 0) usedKb = std::stoull(line.substr(7));
        if (usedKb == 0) std::_Exit(2);
        if (!support::limitAddressSpace((usedKb << 10) + (uint64_t(1) << 30))) std::_Exit(3);
        Texture* t = textures.get("vast.png");
        const auto errors = log.errors();
        const bool seen = t->standIn() && errors.size() == 1 && errors[0].find("out of memory") != std::string::npos;
        std::_Exit(seen ? 0 : 1);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
#endif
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

    // A photo is screen-sized: the cache keeps it only while something shows it.
    std::shared_ptr<Texture> shown = textures.share(second);
    std::weak_ptr<Texture> watched = shown;
    textures.poll();
    EXPECT_EQ(textures.count(), 1u) << "shown: kept";
    EXPECT_EQ(textures.share(second), shown);
    shown.reset();
    first.reset();
    textures.poll();
    EXPECT_TRUE(watched.expired()) << "nothing shows it: given back at the next poll";
    EXPECT_EQ(textures.count(), 0u);
    EXPECT_EQ(textures.share(textures.getPath(photo))->width(), 7) << "read again when asked again";
}

// A file whose structure and CRCs hold but whose picture data does not inflate is found out only
// while it decodes, on a helper or where its pixels are asked for: the texture keeps its header's
// size (sprites took it already) and shows the stand-in at that size; its one error line comes on
// the engine thread with the next frame's poll, whether or not anything drew it.
TEST_F(TexturesTest, APictureFoundBrokenWhileDecodingIsAStandInOfItsSizeReportedOnce) {
    const std::string stored = std::string("\x78\x01\x01\xE8\x03\x17\xFC", 7) + std::string(1000, '\0');
    auto shortOfData = [&](const char* pixelFormat) {   // bit depth, colour type and the rest of the header
        return std::string("\x89PNG\r\n\x1a\n", 8) +
               pngChunk("IHDR", bigEndian(40) + bigEndian(24) + std::string(pixelFormat, 5)) + pngChunk("IDAT", stored) +
               pngChunk("IEND", "");
    };
    struct Case {
        const char* file;
        std::string bytes;
        bool preloaded;
    };
    const Case cases[] = {
        {"short-rgba.png", shortOfData("\x08\x06\x00\x00\x00"), false},      // our inflate's
        {"short-rgba-16.png", shortOfData("\x10\x06\x00\x00\x00"), false},   // libpng's
        {"short-in-a-layout.png", shortOfData("\x08\x06\x00\x00\x00"), true},
        {"short-never-drawn.png", shortOfData("\x08\x02\x00\x00\x00"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        folder.write(c.file, c.bytes);
        log.clear();
        if (c.preloaded) textures.preload({c.file});
        Texture* t = textures.get(c.file);
        EXPECT_EQ(t->width(), 40);
        EXPECT_EQ(t->height(), 24);
        if (std::string(c.file) == "short-never-drawn.png") {
            textures.finishAll();   // as a helper would, in the background
        } else {
            EXPECT_TRUE(t->standIn());
            EXPECT_EQ(t->pixels().width, 40);
            EXPECT_EQ(t->pixels().height, 24);
            EXPECT_TRUE(pixel(t, 0, 0) == (Rgba{255, 0, 255, 255})) << "magenta";
            EXPECT_TRUE(pixel(t, 8, 0) == (Rgba{0, 0, 0, 255})) << "black";
            EXPECT_TRUE(pixel(t, 39, 23) == (Rgba{255, 0, 255, 255})) << "the checker fills the header's size";
        }
        EXPECT_TRUE(log.errors().empty()) << "reported on the engine thread, not where it was found";
        textures.poll();
        textures.poll();
        auto errors = log.errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(std::string("\"") + c.file + "\""), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("cannot be decoded"), std::string::npos) << errors[0];
    }
}

// Pixels are asked for on any thread (the renderer, the capture) while the helpers decode: each
// picture is decoded once, and every thread sees it whole. Dropping pictures whose decodes are
// queued or under way, and the cache itself, leaves nothing behind. (ThreadSanitizer and the
// address sanitizer run this.)
TEST_F(TexturesTest, ThreadsAskingForPicturesWhileHelpersDecodeSeeThemWhole) {
    const Layout kinds[] = {
        {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, 120, 90, false},
        {"palette", PNG_COLOR_TYPE_PALETTE, 4, 200, 150, false, 16, 4},
        {"interlaced", PNG_COLOR_TYPE_RGB, 8, 60, 50, true},
    };
    std::vector<std::string> names;
    std::vector<const Layout*> layoutOf;
    for (const Layout& kind : kinds)
        for (int i = 0; i < 6; ++i) {
            names.push_back(std::string(kind.name) + std::to_string(i) + ".png");
            layoutOf.push_back(&kind);
            writeLayout(folder.file(names.back()), kind);
        }
    for (int round = 0; round < 5; ++round) {
        textures.clear();
        textures.preload(names);
        textures.poll();   // the frame after a screen's set-up: the helpers start
        std::vector<Texture*> shown;
        for (const std::string& name : names) shown.push_back(textures.get(name));
        std::vector<int> wrong(4, 0);
        std::vector<std::thread> askers;
        for (size_t a = 0; a < wrong.size(); ++a)
            askers.emplace_back([&, a] {
                for (size_t k = 0; k < shown.size(); ++k) {
                    size_t i = (k + a * 5) % shown.size();   // each thread starts elsewhere
                    const Layout& l = *layoutOf[i];
                    for (int y = 0; y < l.height; y += 7)
                        for (int x = 0; x < l.width; x += 5) wrong[a] += !(pixel(shown[i], x, y) == expected(l, x, y));
                }
            });
        for (std::thread& t : askers) t.join();
        for (size_t a = 0; a < wrong.size(); ++a) EXPECT_EQ(wrong[a], 0) << "thread " << a;
    }
    for (int round = 0; round < 10; ++round) {
        Textures dropped{files, trace};
        dropped.preload(names);
        dropped.clear();
        dropped.preload(names);
        dropped.poll();   // the cache goes with its decodes queued
    }
    EXPECT_TRUE(log.errors().empty());
}

}  // namespace
