// The asset generator: what it writes for a small pack, that it decodes, how each look is stored,
// and that the same input always gives the same bytes.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "tests/engine/service_fixtures.h"
#include "tools/assetgen/assetgen.h"

namespace fs = std::filesystem;
using testing_support::TempFolder;

namespace {

// Baseline input for the fixture's tests. It mixes a sized picture, an unsized one, sounds, and
// layout and node lines, all of which must pass without an input warning. Tests replace this file
// or add others beside it under manifest/.
const char* const Manifest =
    "# pictures and sounds of one screen\n"
    "picture scene3/tableClothW.png 300 200\n"
    "picture mainMenu/play.png   # no size: the default\n"
    "sound sounds/bg.mp3\n"
    "sound sounds/completion.mp3\n"
    "layout scene3.csb\n"
    "node scene3.csb table/cloth\n";

// tableClothW.png is 10 x 10 here but 300 x 200 in the manifest, so tests can tell which size won.
// clothCut.png appears only as a track's key value, with no size, and falls back to 128 x 128.
const char* const Layout = R"({
  "root": {"name": "root", "children": [
    {"name": "cloth", "type": "sprite", "picture": "scene3/cloth.png", "size": [64, 32]},
    {"name": "again", "type": "sprite", "picture": "scene3/tableClothW.png", "size": [10, 10]},
    {"name": "spark", "type": "particles", "file": "particles/spark.plist"}]},
  "tracks": [{"path": "cloth", "property": "picture", "keys": [{"frame": 0, "value": "scene3/clothCut.png"}]}]
})";

// No other input names star.png, so the picture exists only if the generator reads particle files
// too.
const char* const Particles = R"({"duration": -1, "rate": 10, "picture": "particles/star.png"})";

// Googletest builds a new fixture for each test, so each starts with these three inputs and an
// empty output folder. Extra inputs must be written before run().
class AssetGenTest : public ::testing::Test {
protected:
    AssetGenTest() {
        source_.write("manifest/scene3.txt", Manifest);
        source_.write("scenes/scene3.csb", Layout);
        source_.write("particles/spark.plist", Particles);
    }
    // Uses the default art, the placeholder look. Calling it again in one test works on the same
    // out_, which is how the tests see files left alone, added or removed.
    assetgen::Result run() { return assetgen::generate(source_.path(), out_.path()); }

    TempFolder source_, out_;
};

// A picture as SDL_image decodes it, in RGBA bytes whatever layout the file keeps.
struct Decoded {
    // Null when the file can't be loaded or converted, so check it before reading its size or
    // calling at().
    SDL_Surface* surface;
    explicit Decoded(const std::string& path) : surface(IMG_Load(path.c_str())) {
        if (!surface) return;
        // Conversion allocates a second surface, so the loaded one is freed here. RGBA32 puts the
        // bytes in R, G, B, A order in memory on any machine, which at() relies on.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        surface = rgba;
    }
    ~Decoded() { SDL_FreeSurface(surface); }
    SDL_Color at(int x, int y) const {
        // Rows are pitch bytes apart, which may be more than width * 4. Nothing checks the range:
        // x and y must lie inside the picture.
        const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

// The warnings about the inputs themselves, leaving out those about names no painter knows.
std::vector<std::string> inputProblems(const assetgen::Result& result) {
    std::vector<std::string> problems;
    // The filter matches the warning's wording, so changing that message in the generator makes
    // these tests count it as an input problem.
    for (const auto& line : result.warnings)
        if (line.find("no painter knows") == std::string::npos) problems.push_back(line);
    return problems;
}

TEST_F(AssetGenTest, EveryNamedPictureIsWrittenAtItsSizeAndDecodes) {
    assetgen::Result result = run();
    EXPECT_TRUE(result.errors.empty());
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(inputProblems(result).empty()) << inputProblems(result).front();
    struct Case { const char* file; int width, height; };
    const Case cases[] = {
        {"scene3/tableClothW.png", 300, 200},   // the manifest's size beats the layout's
        {"mainMenu/play.png", 128, 128},
        {"scene3/cloth.png", 64, 32},           // a layout sprite's size
        {"scene3/clothCut.png", 128, 128},      // a picture a track sets
        {"particles/star.png", 128, 128},       // a particle file's picture
        {"particles/dot.png", 16, 16},          // always there
    };
    for (const Case& c : cases) {
        Decoded picture(out_.file(c.file));
        ASSERT_TRUE(picture.surface) << c.file << ": " << IMG_GetError();
        EXPECT_EQ(picture.surface->w, c.width) << c.file;
        EXPECT_EQ(picture.surface->h, c.height) << c.file;
    }
    // tableClothW.png is named by both the manifest and the layout but counts once.
    EXPECT_EQ(result.written, 8);   // six pictures, two sounds
}

// The colour type byte of a PNG's header: 3 is a palette, 6 is RGBA.
int colourType(const std::string& bytes) { return bytes.size() > 25 ? static_cast<unsigned char>(bytes[25]) : -1; }

TEST_F(AssetGenTest, PlaceholderPicturesKeepASmallPaletteAndFullArtIsRgba) {
    run();
    TempFolder full;
    assetgen::generate(source_.path(), full.path(), assetgen::Art::Full);
    for (const char* name : {"scene3/tableClothW.png", "scene3/cloth.png", "mainMenu/play.png"}) {
        // Reads the raw file, since Decoded turns every picture into RGBA and would hide how it
        // was stored. The type sits at offset 25: 8 signature bytes, 8 of chunk length and type, 8
        // of width and height, 1 of bit depth.
        EXPECT_EQ(colourType(out_.read(name)), 3) << name;
        EXPECT_EQ(colourType(full.read(name)), 6) << name;
        Decoded flat(out_.file(name)), painted(full.file(name));
        ASSERT_TRUE(flat.surface && painted.surface) << name;
        EXPECT_EQ(painted.surface->w, flat.surface->w) << name;
        EXPECT_EQ(painted.surface->h, flat.surface->h) << name;
    }
}

TEST_F(AssetGenTest, FullArtCompressesLikePaintedArt) {
    TempFolder full;
    assetgen::Result result = assetgen::generate(source_.path(), full.path(), assetgen::Art::Full);
    ASSERT_GT(result.picturePixels, 0u);
    // Uncompressed RGBA takes 4 bytes a pixel, so the limits mean an eighth to three eighths of
    // that: 60000 pixels should take 30000 to 90000 bytes.
    double perPixel = static_cast<double>(result.pictureBytes) / result.picturePixels;
    EXPECT_GT(perPixel, 0.5);
    EXPECT_LT(perPixel, 1.5);
}

TEST_F(AssetGenTest, TheCaptureFrameIsOpenInTheMiddleAndTheShadeLetsTheSceneThrough) {
    source_.write("manifest/frame.txt", "picture captureFrame.png 96 64\npicture levelUp/shade.png 64 96\n");
    run();
    Decoded frame(out_.file("captureFrame.png"));
    ASSERT_TRUE(frame.surface);
    EXPECT_EQ(frame.at(48, 32).a, 0) << "the photo shows the scene through the frame";
    EXPECT_EQ(frame.at(1, 1).a, 255) << "the frame's edge is solid";
    Decoded shade(out_.file("levelUp/shade.png"));
    ASSERT_TRUE(shade.surface);
    SDL_Color middle = shade.at(32, 48);
    // Partly transparent: neither a hole nor a solid sheet.
    EXPECT_GT(middle.a, 60);
    EXPECT_LT(middle.a, 220);
}

TEST_F(AssetGenTest, ClothsAreDrawnInTheirOwnColour) {
    source_.write("manifest/cloths.txt", "picture scene3/tableCloth0.png 300 180\npicture scene3/tableCloth4.png 300 180\n");
    run();
    // The first cloth is red, the fifth blue.
    Decoded red(out_.file("scene3/tableCloth0.png")), blue(out_.file("scene3/tableCloth4.png"));
    ASSERT_TRUE(red.surface && blue.surface);
    SDL_Color r = red.at(150, 90), b = blue.at(150, 90);
    // The channels are widened to int before adding, so the sum can't wrap: a blue of 80 needs a
    // red above 140.
    EXPECT_GT(r.r, r.b + 60);
    EXPECT_GT(b.b, b.r + 60);
    Decoded dot(out_.file("particles/dot.png"));
    EXPECT_GT(dot.at(8, 8).a, 200);
    EXPECT_EQ(dot.at(0, 0).a, 0);
}

TEST_F(AssetGenTest, SameInputGivesTheSameBytesAndRewritesNothing) {
    run();
    TempFolder elsewhere;
    assetgen::generate(source_.path(), elsewhere.path());
    for (const char* name : {"scene3/tableClothW.png", "scene3/cloth.png", "particles/dot.png", "sounds/bg.mp3"})
        EXPECT_EQ(out_.read(name), elsewhere.read(name)) << name;
    TempFolder full, fullAgain;
    assetgen::generate(source_.path(), full.path(), assetgen::Art::Full);
    assetgen::generate(source_.path(), fullAgain.path(), assetgen::Art::Full);
    EXPECT_EQ(full.read("scene3/cloth.png"), fullAgain.read("scene3/cloth.png")) << "the grain is the same every time";

    // Taken before the second run; equal bytes alone would not show that the file was left
    // untouched.
    auto stamp = fs::last_write_time(out_.file("scene3/cloth.png"));
    assetgen::Result again = run();
    EXPECT_EQ(again.written, 0);
    EXPECT_EQ(again.unchanged, 8);
    EXPECT_EQ(fs::last_write_time(out_.file("scene3/cloth.png")), stamp);
}

TEST_F(AssetGenTest, FollowsTheManifestsAsTheyChange) {
    run();
    // The whole manifest is written again with one line more, so only that picture is new.
    source_.write("manifest/scene3.txt", std::string(Manifest) + "picture scene3/newTool.png 20 30\n");
    assetgen::Result added = run();
    EXPECT_EQ(added.written, 1);
    EXPECT_TRUE(out_.exists("scene3/newTool.png"));

    // The layout line goes too, yet the layout's pictures stay: scene3.csb is read without a
    // manifest naming it.
    source_.write("manifest/scene3.txt", "picture mainMenu/play.png\n");
    assetgen::Result removed = run();
    EXPECT_FALSE(out_.exists("scene3/newTool.png"));
    EXPECT_FALSE(out_.exists("sounds/bg.mp3"));
    EXPECT_EQ(removed.removed, 3);   // the new tool and both sounds
    // Still named by the layout, now at the layout's size.
    Decoded resized(out_.file("scene3/tableClothW.png"));
    ASSERT_TRUE(resized.surface);
    EXPECT_EQ(resized.surface->w, 10);
}

TEST_F(AssetGenTest, BadInputIsReportedAndTheRestStillMade) {
    source_.write("scenes/broken.csb", "{ \"root\": ");
    source_.write("manifest/bad.txt",
                  "picture ../../escaped.png\n"
                  "picture odd.png wide tall\n"
                  "paint something.png\n");
    assetgen::Result result = run();
    EXPECT_TRUE(result.errors.empty());
    std::vector<std::string> problems = inputProblems(result);
    // One for the cut-off layout and one for each of the three bad manifest lines; all are
    // warnings, not errors.
    ASSERT_EQ(problems.size(), 4u);
    auto mentions = [&](const std::string& text) {
        for (const auto& line : problems)
            if (line.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(mentions("scenes/broken.csb:"));
    EXPECT_TRUE(mentions("manifest/bad.txt:1"));
    EXPECT_TRUE(mentions("manifest/bad.txt:2"));
    EXPECT_TRUE(mentions("manifest/bad.txt:3"));
    bool unknownNamed = false;   // a name no painter knows is said once, and still drawn
    // Searches the full warnings, because inputProblems() drops this kind. rfind with position 0
    // tests for a prefix.
    for (const auto& line : result.warnings) unknownNamed = unknownNamed || line.rfind("odd.png: no painter knows", 0) == 0;
    EXPECT_TRUE(unknownNamed);
    // From an output folder /a/b/out, the name ../../escaped.png would land in /a, two parents up.
    EXPECT_FALSE(fs::exists(fs::path(out_.path()).parent_path().parent_path() / "escaped.png"));
    Decoded odd(out_.file("odd.png"));
    ASSERT_TRUE(odd.surface);
    // The unreadable size is dropped but the picture is kept, at the default 128.
    EXPECT_EQ(odd.surface->w, 128);
    EXPECT_TRUE(out_.exists("scene3/cloth.png"));
}

TEST_F(AssetGenTest, AFileInTheCheckedInPackNeedsNoStandIn) {
    // The text is not a PNG: the file's presence in the source folder is enough to suppress the
    // placeholder, though the manifest still names it.
    source_.write("mainMenu/play.png", "real art");
    run();
    EXPECT_FALSE(out_.exists("mainMenu/play.png"));
}

}  // namespace
