// Bad input tried on purpose, one row per fault: malformed envelopes from the host, layouts with a
// node or an animation missing, a missing picture or sound, an unwritable data folder, a photo
// that cannot be written. Each gives its clear error, where it happens, and nothing else; then
// the game goes on: from the main menu the play button still leads into the intro.
#include <gtest/gtest.h>
#include <jansson.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/nodes/node.h"
#include "platform/ndk_helper.h"
#include "shell/keys.h"
#include "shell/scene_directory.h"
#include "tests/hardening/game_fixture.h"
#include "tests/support/sound_files.h"
#include "tests/support/hostile_png.h"
#include "tests/support/temp_folder.h"

namespace {

using hardening::AssetPack;
using hardening::Game;

std::string envelope(const std::string& name, const std::string& params) {
    return R"({"calling_method_name":)" + name + (params.empty() ? "" : R"(,"calling_method_params":)" + params) + "}";
}
std::string banner(const std::string& bundleid) { return envelope("\"returnFromBanner\"", R"({"bundleid":)" + bundleid + "}"); }

// A layout of the pack with one node renamed or one animation dropped.
std::string layoutWithout(const std::string& file, const std::string& node, const std::string& animation) {
    json_error_t error;
    json_t* doc = json_loads(AssetPack::read("scenes/" + file).c_str(), 0, &error);
    std::function<void(json_t*)> rename = [&](json_t* n) {
        json_t* name = json_object_get(n, "name");
        if (json_is_string(name) && node == json_string_value(name))
            json_object_set_new(n, "name", json_string((node + "Gone").c_str()));
        size_t i;
        json_t* child;
        json_array_foreach(json_object_get(n, "children"), i, child) rename(child);
    };
    if (!node.empty()) rename(json_object_get(doc, "root"));
    json_t* kept = json_array();
    size_t i;
    json_t* a;
    json_array_foreach(json_object_get(doc, "animations"), i, a)
        if (animation != json_string_value(json_object_get(a, "name"))) json_array_append(kept, a);
    json_object_set_new(doc, "animations", kept);
    char* text = json_dumps(doc, 0);
    std::string out = text;
    std::free(text);
    json_decref(doc);
    return out;
}

// What a row needs before the launch.
struct Setting {
    testing_support::TempFolder data;
    std::unique_ptr<AssetPack> pack;
    std::string dataDir;   // "" = the temporary folder
};

struct Row {
    const char* what;
    std::function<void(Setting&)> prepare;    // before the launch
    std::string message;                      // delivered by the host once the main menu runs
    std::function<void(Game&)> provoke;       // or this, then
    std::string errorHas;                     // the one error line holds this ("" = no error at all)
    std::vector<std::string> writes;          // "key=value" the message writes, in order, no more
    size_t errors = 1;                        // lines holding `errorHas`, when it is not ""
};

// Delivers on a thread of its own, as the host layer does.
void fromHost(engine::Context& context, const std::string& text) {
    std::thread host([&] { deliverHostMessage(context, text); });
    host.join();
}

std::function<void(Setting&)> packWith(std::vector<std::string> without,
                                       std::vector<std::pair<std::string, std::string>> replaced) {
    return [without, replaced](Setting& s) { s.pack = std::make_unique<AssetPack>(without, replaced); };
}

void nothing(Setting&) {}
void stay(Game& game) { game.driver.wait(1); }
// A picture's data is inflated on the pool's helpers, in real time while the game's frames are
// made up: frames go by until the failed inflate is reported, at most 10 s of wall time (only a
// hang waits that long).
void untilReported(Game& game) {
    game.driver.wait(1);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (game.errors().empty() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        game.driver.frames(1);
    }
}
const std::string none;

// The intro is entered, the photo button tapped once its touches open.
void photo(Game& game) {
    game.context.stage.replace(newScene("GamePlaySceneIntro"), 0);
    game.driver.wait(5);
    game.tap("capture");
    game.driver.wait(1);
    EXPECT_TRUE(keys::touchState.get()) << "a failed photo gives the touch gate back";
    engine::Node* button = game.find("capture");
    EXPECT_TRUE(button && button->visible()) << "and its button";
}

std::vector<Row> rows() {
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    const std::string deepInParams = R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"31","x":)" +
                                     std::string(1000, '[') + std::string(1000, ']') + "}}";
    return {
        // --- malformed envelopes ---
        {"not JSON", nothing, "returnFromBanner please", nullptr, "error: on line 1:", {}},
        {"nesting deeper than the decoder allows", nothing, deep, nullptr, "maximum parsing depth", {}},
        {"deep nesting the decoder takes is still read", nothing, deepInParams, nullptr, "", {"adData=31", "scaleY=true"}},
        {"a name of sixteen megabytes", nothing, envelope("\"" + std::string(16 << 20, 'n') + "\"", R"({"bundleid":"5"})"),
         nullptr, "", {}},
        {"a bundleid of eight megabytes of spaces before its digits", nothing,
         banner("\"" + std::string(8 << 20, ' ') + "42\""), nullptr, "", {"adData=42", "scaleY=true"}},
        {"the name a number", nothing, envelope("5", R"({"bundleid":"5"})"), nullptr, "", {}},
        {"the name an object", nothing, envelope(R"({"n":"returnFromBanner"})", R"({"bundleid":"5"})"), nullptr, "", {}},
        {"the name null", nothing, envelope("null", R"({"bundleid":"5"})"), nullptr, "", {}},
        {"params a string", nothing, envelope("\"returnFromBanner\"", "\"5\""), nullptr, "", {}},
        {"bundleid a number", nothing, banner("5"), nullptr, "", {}},
        {"bundleid an array", nothing, banner(R"(["5"])"), nullptr, "", {}},
        {"bundleid true", nothing, banner("true"), nullptr, "", {}},
        {"bundleid null", nothing, banner("null"), nullptr, "", {}},
        {"a NUL escaped in the name", nothing, envelope(R"("returnFromBanner\u0000")", R"({"bundleid":"5"})"), nullptr,
         "error: on line 1:", {}},
        {"a NUL byte in the text", nothing, banner(std::string("\"5\0\"", 3)), nullptr, "error: on line 1:", {}},
        {"invalid UTF-8 in the name", nothing, envelope("\"returnFrom\xC3\x28\"", R"({"bundleid":"5"})"), nullptr,
         "error: on line 1:", {}},
        {"invalid UTF-8 in the bundleid", nothing, banner("\"5\xFF\xFE\""), nullptr, "error: on line 1:", {}},
        {"a line break in the broken text stays one error line", nothing, "{\"a\\\n8\"}", nullptr, "error: on line", {}},
        // --- layouts, pictures, sounds ---
        {"the overlay's layout without its node \"privacyBtn\"",
         packWith({}, {{"scenes/mainAdPort.csb", layoutWithout("mainAdPort.csb", "privacyBtn", "")}}), none, stay,
         "privacyBtn", {}},
        {"the play button's layout without its animation \"ani1\"",
         packWith({}, {{"scenes/playBtn.csb", layoutWithout("playBtn.csb", "", "ani1")}}), none, stay, "ani1", {}},
        // The broken file, then each of the two animations the menu asks of its empty timeline.
        {"the title's layout not JSON", packWith({}, {{"scenes/title.csb", "{\"root\": "}}), none, stay, "title.csb", {}, 3},
        {"a line break in a member name of the title's layout",
         packWith({}, {{"scenes/title.csb", R"({"tracks": [{"pa\nth": "", "property": "scale", "keys": []}]})"}}), none,
         stay, "title.csb", {}, 3},
        {"a missing picture", packWith({"mainPage/title.png"}, {}), none, stay, "mainPage/title.png", {}},
        {"a missing sound", packWith({"sounds/bg.mp3"}, {}), none, stay, "sounds/bg.mp3", {}},
        // Decoders chosen by the bytes froze the game on the first and divided by zero on the second.
        {"the menu's music a MIDI file under its .mp3 name", packWith({}, {{"sounds/bg.mp3", testing_support::midiFile()}}),
         none, stay, "sounds/bg.mp3", {}},
        {"the welcome sound a WAV of 0 channels",
         packWith({}, {{"sounds/welcome.mp3", testing_support::wavFile({.channels = 0, .marked = true, .frameBytes = 2})}}),
         none, stay, "0 channels", {}},
        // Picture bombs: each refused before it costs more than its own bytes, with the stand-in.
        {"a picture of a kilobyte claiming 23200 x 23200 pixels",
         packWith({}, {{"mainPage/title.png", testing_support::claimingPng(23200, 23200)}}), none, stay, "over the budget", {}},
        {"a picture claiming 16384 x 16384 pixels",
         packWith({}, {{"mainPage/title.png", testing_support::claimingPng(16384, 16384)}}), none, stay, "over the budget", {}},
        // Its CRCs hold, so only decoding finds it out, off the engine thread: reported all the same.
        {"a picture whose data does not inflate",
         packWith({}, {{"mainPage/title.png", testing_support::claimingPng(300, 200)}}), none, untilReported,
         "does not inflate", {}},
        {"an SVG named as a picture", packWith({}, {{"mainPage/title.png", testing_support::svgFile()}}), none, stay,
         "not a PNG file", {}},
        {"a GIF named as a picture", packWith({}, {{"mainPage/title.png", testing_support::gifFile()}}), none, stay,
         "not a PNG file", {}},
        {"a BMP named as a picture", packWith({}, {{"mainPage/title.png", testing_support::bmpFile()}}), none, stay,
         "not a PNG file", {}},
        // Layout numbers and names past reason: the layout is refused, the timeline of the same file
        // then has neither animation the menu asks for.
        {"a timeline scale of 3 million",
         packWith({}, {{"scenes/title.csb", AssetPack::edited("scenes/title.csb", R"("value": 1.15)", R"("value": [1, 3e6])")}}), none,
         stay, "title.csb", {}, 3},
        {"a layout picture outside the asset folders",
         packWith({}, {{"scenes/mainPage.csb", AssetPack::edited("scenes/mainPage.csb", R"("mainPage/stars.png")", R"("/etc/hostname")")}}),
         none, stay, "\"/etc/hostname\" is refused", {}},
        // --- the data folder and the photo ---
        {"a data folder that cannot be made",
         [](Setting& s) {
             s.data.write("plain-file", "a file where the data folder should be");
             s.dataDir = s.data.file("plain-file/data");
         },
         none, stay, "store:", {}},
        {"a photo that cannot be written",
         [](Setting& s) { std::filesystem::create_directories(s.data.file("GalleryImageName.png")); }, none, photo,
         "capture: cannot write", {}},
    };
}

// "key=value" for each store write recorded from the `from`th on.
std::vector<std::string> writesSince(const Game& game, size_t from) {
    std::vector<std::string> out;
    const auto events = game.driver.events.events("store");
    for (size_t i = from; i < events.size(); ++i) out.push_back(events[i].text("key") + "=" + events[i].text("value"));
    return out;
}

bool isBridgeLine(const std::string& line) { return line.rfind("error: on line ", 0) == 0; }

// From a fresh main menu the play button leads into the intro.
bool goesOn(Game& game) {
    game.context.stage.replace(newScene("MainMenu"), 0);
    game.driver.frames(1);
    game.driver.wait(4.2);   // the overlay's touch block is over
    return game.tap("mainPage/playBtn") && game.runUntil("GamePlaySceneIntro", 5);
}

// The table is made once a process: its rows hold megabytes of text.
const std::vector<Row>& table() {
    static const std::vector<Row> all = rows();
    return all;
}

// Each row is a test of its own, so the rows (each a launch and a few seconds of play) run side by
// side under ctest instead of one after another.
class BadInput : public testing::TestWithParam<size_t> {};

TEST_P(BadInput, GetsItsOneClearErrorAndTheGameGoesOn) {
    {
        const Row& row = table()[GetParam()];
        SCOPED_TRACE(row.what);
        Setting setting;
        row.prepare(setting);
        const std::string dataDir = setting.dataDir.empty() ? setting.data.path() : setting.dataDir;
        Game game(hardening::quietOptions(dataDir, setting.pack ? setting.pack->roots() : std::vector<std::string>{}));

        testing::internal::CaptureStderr();   // a quiet game writes nothing there; a sanitizer might
        const bool menu = game.launchToMenu();
        game.driver.wait(4.2);
        const size_t writesBefore = game.driver.events.count("store");
        if (!row.message.empty()) fromHost(game.context, row.message);
        if (row.provoke) row.provoke(game);
        const std::vector<std::string> written = writesSince(game, writesBefore);
        const std::vector<std::string> errors = game.errors();
        const bool wentOn = menu && goesOn(game);
        const std::vector<std::string> everything = game.errors();
        const std::vector<std::string> later(everything.begin() + long(errors.size()), everything.end());
        std::istringstream captured(testing::internal::GetCapturedStderr());
        ASSERT_TRUE(menu) << game.runningScreen();

        if (row.errorHas.empty()) {
            EXPECT_TRUE(errors.empty()) << (errors.empty() ? std::string("none") : errors.front());
        } else {
            EXPECT_EQ(errors.size(), row.errors) << "its error, where it happened; the first: " << (errors.empty() ? std::string("none") : errors.front());
            for (const std::string& e : errors) {
                EXPECT_NE(e.find(row.errorHas), std::string::npos) << e;
                EXPECT_EQ(e.find('\n'), std::string::npos) << "one line: " << e;
            }
        }
        size_t bridgeLines = 0;
        for (const std::string& e : errors) bridgeLines += isBridgeLine(e);
        size_t stderrLines = 0;
        for (std::string line; std::getline(captured, line); ++stderrLines)
            if (!isBridgeLine(line)) std::fprintf(stderr, "%s\n", line.c_str());   // a sanitizer's report
        EXPECT_EQ(stderrLines, 0u) << "a quiet game prints none of the bridge's " << bridgeLines << " lines";
        if (!row.message.empty()) {
            EXPECT_EQ(written, row.writes) << "the message writes what it says and nothing else";
        }

        EXPECT_TRUE(wentOn) << "the game does not go on: " << game.runningScreen() << " runs";
        for (const std::string& e : later)
            EXPECT_NE(e.find(row.errorHas.empty() ? "\x01" : row.errorHas), std::string::npos)
                << "an error of another kind later: " << e;
    }
}

// "AMissingPicture" from "a missing picture": the row's words as a test name.
std::string rowName(const testing::TestParamInfo<size_t>& info) {
    std::string name;
    bool upper = true;
    for (const char c : std::string(table()[info.param].what)) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            upper = true;
            continue;
        }
        name += upper ? char(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Rows, BadInput, testing::Range<size_t>(0, table().size()), rowName);

}  // namespace
