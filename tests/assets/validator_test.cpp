// The asset pack is the game's contract with its artists: every layout and particle file must
// parse, and everything the manifests say the code names must be in the pack.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "tests/assets/pack_check.h"
#include "tests/assets/reach_check.h"
#include "tests/engine/service_fixtures.h"

namespace {

// An empty list is a pass. ADD_FAILURE does not stop the test, so one run lists every problem in
// the pack.
TEST(PackValidator, TheShippedPackIsComplete) {
    for (const std::string& problem : pack_check::check({BF_ASSET_DIR, BF_GENERATED_ASSET_DIR}))
        ADD_FAILURE() << problem;
}

// A hint hand beside its tool, never over its centre, whole on the screen and not starting on
// something else, and tools thick enough for a child's finger.
TEST(PackValidator, HintHandsPointFromBesideTheirToolsAndGrabbedToolsAreThickEnough) {
    for (const std::string& problem : pack_check::checkReach({BF_ASSET_DIR, BF_GENERATED_ASSET_DIR},
                                                             pack_check::gameHints(), pack_check::gameGrabs()))
        ADD_FAILURE() << problem;
}

// Runs three hints and one grab entry over a single layout, each built to break one rule while
// keeping the others, so four problems are expected in all.
TEST(PackValidator, EachWayAHandOrAToolFailsAChildIsOneProblem) {
    testing_support::TempFolder pack;
    // The hand (60 x 80, centred on its position) rests beside the tool in "besideAni", where it
    // also lies on "other"; it slides onto the tool's centre halfway through "overAni" and past the
    // screen's right edge in "edgeAni".
    pack.write("scenes/reach.csb", R"({
      "root": {"name": "reach", "children": [
        {"name": "tool", "type": "sprite", "picture": "reach.png", "position": [200, 200], "size": [100, 60]},
        {"name": "strip", "type": "sprite", "picture": "reach.png", "position": [400, 200], "size": [120, 30]},
        {"name": "other", "type": "sprite", "picture": "reach.png", "position": [300, 150], "size": [40, 40]},
        {"name": "hand", "type": "sprite", "picture": "reach.png", "position": [-300, -300], "size": [60, 80]}]},
      "frameRate": 60,
      "animations": [{"name": "besideAni", "from": 0, "to": 10}, {"name": "overAni", "from": 20, "to": 40},
                     {"name": "edgeAni", "from": 50, "to": 60}],
      "tracks": [{"path": "hand", "property": "position", "keys": [
        {"frame": 0, "value": [260, 150]}, {"frame": 10, "value": [240, 160]},
        {"frame": 20, "value": [260, 150]}, {"frame": 30, "value": [210, 190]}, {"frame": 40, "value": [260, 150]},
        {"frame": 50, "value": [260, 150]}, {"frame": 60, "value": [625, 150]}]}]
    })");
    // The same folder serves as both asset roots. In "besideAni" the hand starts at (260, 150) and
    // spans x 230 to 290, clear of the tool's centre at 200 but over "other", which begins at 280.
    // The other two hints start in that same place without a complaint, because they list nothing
    // under elsewhere. In the grab, "tool" passes with a shorter side of 60 and "strip" fails with
    // 30.
    const std::vector<std::string> problems = pack_check::checkReach(
        {pack.path(), pack.path()},
        {{.layout = "reach.csb", .hand = "hand", .animation = "besideAni", .tools = {"tool"}, .elsewhere = {"other"}},
         {.layout = "reach.csb", .hand = "hand", .animation = "overAni", .tools = {"tool"}},
         {.layout = "reach.csb", .hand = "hand", .animation = "edgeAni", .tools = {"tool"}}},
        {{.layout = "reach.csb", .tools = {"tool", "strip"}}});
    // Has to be an ASSERT: the loop below indexes the expected table by problem, and a fifth
    // problem would read past its end. The lambda runs only on failure, to print what was found.
    ASSERT_EQ(problems.size(), 4u) << [&] {
        std::string all;
        for (const std::string& p : problems) all += p + "\n";
        return all;
    }();
    // Rows follow the order of checkReach's result, hints before grabs. Each pair holds the
    // layout, with the animation for a hint, and a part of the message.
    const char* const expected[][2] = {
        {"scenes/reach.csb: \"besideAni\"", "the hand \"hand\" starts on \"other\""},
        {"scenes/reach.csb: \"overAni\"", "covers the centre of \"tool\""},
        {"scenes/reach.csb: \"edgeAni\"", "is cut off at the screen's edge"},
        {"scenes/reach.csb", "\"strip\" is 30 points on its shorter side"},
    };
    for (size_t i = 0; i < problems.size(); ++i) {
        EXPECT_NE(problems[i].find(expected[i][0]), std::string::npos) << problems[i];
        EXPECT_NE(problems[i].find(expected[i][1]), std::string::npos) << problems[i];
    }
}

// A small pack with one fault of each kind shows the validator catches it, once, on its line.
class SmallPack : public ::testing::Test {
protected:
    // Lays out the files the manifest lines refer to. The valid ones matter as much as the faulty
    // ones, since the total at the end of the test leaves no room for a stray complaint about
    // them.
    void SetUp() override {
        picture("scene9/cloth.png");
        // Four bytes are not a playable sound, yet the manifest line naming this file is expected
        // to hold: the validator is asked here whether the sound is present, not whether it
        // decodes.
        pack.write("sounds/scene9/snip.mp3", "RIFF");
        // The cloth's own picture exists, but the track switches to "scene9/clothCut.png" at frame
        // 10, which nothing writes. The fault sits in a keyframe, so it is found only if the
        // values of picture tracks are looked up as well.
        pack.write("scenes/scene9.csb", R"({
          "root": {"name": "scene9", "children": [
            {"name": "table", "children": [{"name": "cloth", "type": "sprite", "picture": "scene9/cloth.png"}]},
            {"name": "sparks", "type": "particles", "file": "particles/sparks.plist"}]},
          "animations": [{"name": "clothCome", "from": 0, "to": 30}],
          "tracks": [{"path": "table/cloth", "property": "picture",
                      "keys": [{"frame": 0, "value": "scene9/cloth.png"}, {"frame": 10, "value": "scene9/clothCut.png"}]}]
        })");
        pack.write("scenes/broken.csb", R"({"root": {"name": "x", "opacity": "half"}})");
        // The layout itself is sound; only its track points at a node, "arm", that the tree
        // doesn't have.
        pack.write("scenes/lostTrack.csb", R"({"root": {"name": "y"},
          "tracks": [{"path": "arm", "property": "rotation", "keys": [{"frame": 0, "value": 1}]}]})");
        pack.write("scenes/noPicture.csb",
                   R"({"root": {"name": "z", "children": [{"type": "sprite", "picture": "scene9/needle.png"}]}})");
        // The first of these three is well formed, the second has a misspelt member name, and the
        // third is not JSON at all.
        pack.write("particles/sparks.plist", R"({"duration": -1, "rate": 30, "color": [255, 200, 0]})");
        pack.write("particles/typo.plist", R"({"duration": -1, "rtae": 30})");
        pack.write("particles/notJson.plist", "duration = 1");
    }
    // Writes a real 8 x 8 PNG. The empty write comes first because IMG_SavePNG does not create
    // folders, so "scene9/" must exist before it runs.
    void picture(const std::string& name) {
        pack.write(name, "");
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        IMG_SavePNG(surface, pack.file(name).c_str());
        // IMG_SavePNG leaves the surface with its caller, so it is freed here.
        SDL_FreeSurface(surface);
    }
    testing_support::TempFolder pack;
};

// Writes every row into one manifest, runs the validator once, then checks three things: the
// problems of each manifest line, those of each faulty file, and the total.
TEST_F(SmallPack, EachBadLineGivesOneProblemNamingItsFileAndLine) {
    struct Line {
        const char* text;
        const char* problem;  // "" when the line holds
    };
    const Line lines[] = {
        {"# the scene's own names", ""},
        {"", ""},
        {"layout scene9.csb", ""},
        {"picture scene9/cloth.png 300 200   # size for the generator", ""},
        {"sound sounds/scene9/snip.mp3", ""},
        {"particle particles/sparks.plist", ""},
        {"node scene9.csb table/cloth", ""},
        {"anim scene9.csb clothCome", ""},
        {"layout scene10.csb", "the layout is in no asset root"},
        {"picture scene9/needle.png", "the picture is in no asset root"},
        {"picture scene9/cloth.png 300", "expected \"picture FILE [W H]\""},
        {"picture scene9/cloth.png big 200", "the size must be two whole numbers"},
        {"sound sounds/scene9/sew.mp3", "the sound is in no asset root"},
        {"particle particles/typo.plist", "unknown member \"rtae\""},
        {"particle particles/gone.plist", "the particle file is in no asset root"},
        {"node scene9.csb table/scissor", "the layout has no node \"table/scissor\""},
        {"node scene9.csb chair/cloth", "the layout has no node \"chair\""},
        {"anim scene9.csb clothBack", "no animation \"clothBack\""},
        {"layout broken.csb", "\"opacity\" must be a number"},
        {"colour scene9.csb red", "unknown kind of line"},
    };
    std::string manifest;
    for (const Line& line : lines) manifest += std::string(line.text) + "\n";
    pack.write("manifest/scene9.txt", manifest);

    std::vector<std::string> problems = pack_check::check({pack.path(), pack.path()});

    // The manifest's lines, then the files the pack holds.
    for (size_t i = 0; i < sizeof lines / sizeof lines[0]; ++i) {
        std::string where = "manifest/scene9.txt:" + std::to_string(i + 1) + ": ";
        SCOPED_TRACE(where + lines[i].text);
        int found = 0;
        for (const std::string& p : problems)
            if (p.rfind(where, 0) == 0) {
                ++found;
                EXPECT_NE(p.find(lines[i].problem), std::string::npos) << p;
            }
        // Counting, rather than stopping at the first match, also catches a line that is reported
        // twice or a valid line that is reported at all.
        EXPECT_EQ(found, *lines[i].problem ? 1 : 0);
    }
    // Faults reported against the files themselves, whether or not the manifest mentions them.
    // "broken.csb" and "typo.plist" appear in both tables, as each is reported once for its
    // manifest line and once for the file, under different prefixes.
    const char* const files[][2] = {
        {"scenes/broken.csb: ", "\"opacity\" must be a number"},
        {"scenes/lostTrack.csb: ", "track \"arm\" (rotation) finds no node"},
        {"scenes/scene9.csb: ", "picture \"scene9/clothCut.png\" is in no asset root"},
        {"scenes/noPicture.csb: ", "\"scene9/needle.png\""},
        {"particles/typo.plist: ", "unknown member \"rtae\""},
        {"particles/notJson.plist: ", "notJson.plist"},  // the emitter's own words
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file[0]);
        int found = 0;
        for (const std::string& p : problems)
            if (p.rfind(file[0], 0) == 0) {
                ++found;
                EXPECT_NE(p.find(file[1]), std::string::npos) << p;
            }
        EXPECT_EQ(found, 1);
    }
    // With 12 faulty lines and 6 faulty files this comes to 18. The loops above look only at
    // prefixes they know, so the total is what reveals a problem reported under some other name.
    size_t expected = sizeof files / sizeof files[0];
    for (const Line& line : lines) expected += *line.problem ? 1 : 0;
    EXPECT_EQ(problems.size(), expected) << "nothing else is reported:\n" << [&] {
        std::string all;
        for (const std::string& p : problems) all += p + "\n";
        return all;
    }();
}

}  // namespace
