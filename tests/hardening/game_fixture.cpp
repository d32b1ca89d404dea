/*
 * Runs the game inside the test process and drives it frame by frame, by touches or by a
 * walkthrough script. A Game is built first, then launched, then moved on by its driver; frames
 * advance only when a test asks for them, so waits are counted in stage intervals, not clock time.
 * playWalkthrough parses a script, turns its steps into driver and app calls, and stops at the
 * first step that fails or reports an unexpected error. AssetPack builds a temporary asset folder
 * with chosen files left out or replaced, whose path can serve as an asset root.
 */
#include "tests/hardening/game_fixture.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "desktop/script.h"
#include "engine/host/desktop_backend.h"
#include "engine/nodes/node_path.h"
#include "engine/nodes/scene.h"
#include "platform/embedding.h"
#include "platform/ndk_helper.h"

namespace fs = std::filesystem;

namespace hardening {

engine::Options quietOptions(const std::string& writableDir, const std::vector<std::string>& assetRoots) {
    engine::Options options;
    options.silentErrors = true;
    options.writableDir = writableDir;
    options.assetRoots = assetRoots;
    return options;
}

namespace {
// The context starts on a folder of its own; the game's data folder is opened once the driver
// listens, so a store that fails to open is seen in the trace like every other fault.
engine::Options quieted(engine::Options options) {
    options.silentErrors = true;
    options.writableDir.clear();
    return options;
}
}  // namespace

// The frame callback looks at afterFrame on each frame, so a test may set it after construction,
// and it runs once the stage has finished the frame.
Game::Game(const engine::Options& options)
    : context(quieted(options)), driver(context, {.frame = [this] {
                                                       context.stage.frame();
                                                       if (afterFrame) afterFrame();
                                                   },
                                                   .touch = nullptr, .key = nullptr}) {
    if (!options.writableDir.empty()) {
        context.files.setWritableDir(options.writableDir);
        // The name is appended without a separator, so the path is read back from context.files
        // and relies on a trailing slash there.
        context.store.open(context.files.writableDir() + "store.sqlite");
    }
    // Texts are stored with the id of the thread that sent them, under the lock hostTexts() also
    // takes, so a test can copy the list while another thread adds to it.
    context.host.setBackend(std::make_shared<engine::DesktopBackend>([this](const std::string&, const std::string& text) {
        std::lock_guard<std::mutex> hold(lock_);
        texts_.push_back({text, std::this_thread::get_id()});
    }));
    // The selector list is static and outlives a game. Clearing it here and in the destructor
    // keeps one game's selectors from reaching the next in the same process.
    NDKHelper::selectorList.clear();
}

Game::~Game() { NDKHelper::selectorList.clear(); }

void Game::launch() {
    app.initSurfaceAttributes();
    app.launched();
}

bool Game::launchToMenu() {
    launch();
    return runUntil("MainMenu");
}

// Checks before each frame, so a screen already running costs none. With an interval of 0.5 and a
// limit of 1, frames are drawn at waited 0, 0.5 and 1; the check after the loop sees what the
// third one did.
bool Game::runUntil(const std::string& screen, double seconds) {
    for (double waited = 0; waited <= seconds; waited += context.stage.interval()) {
        if (runningScreen() == screen) return true;
        driver.frames(1);
    }
    return runningScreen() == screen;
}

std::string Game::runningScreen() const { return engine::screenName(context.stage.running()); }

engine::Node* Game::find(const std::string& path) const { return engine::findTarget(context.stage.running(), path); }

// False means no such node and no touch sent; true says only that the touch was sent, not that the
// node reacted.
bool Game::tap(const std::string& path) {
    engine::Node* node = find(path);
    if (!node) return false;
    driver.tap(engine::centreOnScreen(node));
    return true;
}

std::vector<HostText> Game::hostTexts() const {
    std::lock_guard<std::mutex> hold(lock_);
    return texts_;
}

// --- walkthroughs ------------------------------------------------------------------------------

namespace {

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool parsed(const std::string& file, std::vector<desktop::Step>& steps, desktop::ScriptError& error) {
    return desktop::parseScript(readFile(file), steps, error);
}

}  // namespace

// Longest means most steps, not most playing time. On a tie the first one met stays, in whatever
// order the directory lists them; with no match the result is empty.
std::string longestWalkthrough() {
    std::string best;
    size_t most = 0;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(BF_WALKTHROUGH_DIR, ignored)) {
        if (entry.path().extension() != ".txt") continue;
        std::vector<desktop::Step> steps;
        desktop::ScriptError error;
        if (!parsed(entry.path().string(), steps, error) || steps.empty()) continue;
        // Only a script that begins by expecting the Policy scene can be played on a freshly
        // launched game.
        const bool fromLaunch = steps[0].kind == desktop::Step::Kind::ExpectScene && steps[0].text == "Policy";
        if (fromLaunch && steps.size() > most) {
            most = steps.size();
            best = entry.path().string();
        }
    }
    return best;
}

// The game must already be launched. On failure the walk holds the failing step's line and the
// reason, and steps counts only those completed before it. Without `expected`, any reported error
// ends the walk.
Walk playWalkthrough(Game& game, const std::string& file, const std::function<void(const std::string&)>& deliver,
                     const std::function<bool(const std::string&)>& expected) {
    using Kind = desktop::Step::Kind;
    Walk walk;
    walk.file = file;
    std::vector<desktop::Step> steps;
    desktop::ScriptError error;
    if (!parsed(file, steps, error)) {
        walk.line = error.line;
        walk.why = "the script does not parse: " + error.message;
        return walk;
    }
    drive::Driver& driver = game.driver;
    // A node is looked up when its step runs, so it is touched where it is now. A failed lookup
    // fills in the reason, and the step only has to report not ok.
    auto locate = [&](const desktop::Target& target, engine::Point& at) {
        if (!target.isNode) {
            at = target.point;
            return true;
        }
        engine::Node* node = game.find(target.path);
        if (!node) walk.why = "no node " + target.text() + " in " + game.runningScreen();
        if (node) at = engine::centreOnScreen(node);
        return node != nullptr;
    };
    // Starts at zero, so errors from the launch are judged after the first step. With two of those
    // and one from step one, indexes 0 to 2 are checked then, and step two begins at 3.
    size_t errorsSeen = 0;
    for (const desktop::Step& step : steps) {
        walk.line = step.line;
        // Tested before a step, so a game that ends during the last step still finishes the walk.
        if (game.context.stage.ended()) {
            walk.why = "the game ended before this step";
            return walk;
        }
        engine::Point from, to;
        bool ok = true;
        switch (step.kind) {
            case Kind::Wait: driver.wait(step.seconds); break;
            case Kind::Tap:
                if ((ok = locate(step.from, from))) {
                    driver.down(from);
                    driver.up(from);
                }
                break;
            case Kind::Down: if ((ok = locate(step.from, from))) driver.down(from); break;
            case Kind::Move: if ((ok = locate(step.from, from))) driver.move(from); break;
            case Kind::Up: if ((ok = locate(step.from, from))) driver.up(from); break;
            case Kind::Cancel: if ((ok = locate(step.from, from))) driver.cancel(from); break;
            case Kind::Drag:
                // Both ends are located before the finger goes down, so a missing target leaves no
                // touch held.
                if ((ok = locate(step.from, from) && locate(step.to, to))) {
                    driver.down(from);
                    // Starts at 1 because the down already covers the start point. Four steps move
                    // to 0.25, 0.5, 0.75 and 1 of the way, so the last move lands on the target
                    // before the up. The cast keeps the division from being a whole-number one.
                    for (int i = 1; i <= step.steps; ++i)
                        driver.move(from + (to - from) * (static_cast<float>(i) / step.steps));
                    driver.up(to);
                }
                break;
            case Kind::Key: driver.key(step.key); break;
            case Kind::Host: deliver(step.text); break;
            case Kind::Background: game.app.background(); break;
            case Kind::Foreground: game.app.foreground(); break;
            // These steps do nothing here but still count, and errors are still checked after
            // them; `expected` decides which errors are allowed, not the script.
            case Kind::Shot:
            case Kind::Dump:
            case Kind::ExpectError: break;
            case Kind::ExpectScene:
                ok = game.runningScreen() == step.text;
                if (!ok) walk.why = "expected the scene " + step.text + ", but " + game.runningScreen() + " runs";
                break;
        }
        if (!ok) return walk;
        const std::vector<std::string> errors = game.errors();
        for (; errorsSeen < errors.size(); ++errorsSeen)
            if (!expected || !expected(errors[errorsSeen])) {
                walk.why = "an error was reported: " + errors[errorsSeen];
                return walk;
            }
        ++walk.steps;
    }
    walk.finished = true;
    return walk;
}

// --- asset packs ---------------------------------------------------------------------------------

AssetPack::AssetPack(const std::vector<std::string>& without,
                     const std::vector<std::pair<std::string, std::string>>& replaced) {
    // mkdtemp writes the finished name into the buffer it is given, so the pattern must be a
    // writable string and holds the real path afterwards.
    std::string pattern = (fs::temp_directory_path() / "bf-pack-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data()) ? pattern : "";
    std::error_code ignored;
    for (const std::string& source : {std::string(BF_ASSET_DIR), std::string(BF_GENERATED_ASSET_DIR)}) {
        for (auto it = fs::recursive_directory_iterator(source, ignored); it != fs::recursive_directory_iterator();
             it.increment(ignored)) {
            if (!it->is_regular_file(ignored)) continue;
            const std::string name = fs::relative(it->path(), source).generic_string();
            // Names are relative to their root, with forward slashes. The check runs for both
            // roots, so a file left out of the first is not filled in from the second.
            if (std::find(without.begin(), without.end(), name) != without.end()) continue;
            const fs::path link = fs::path(root_) / name;
            if (fs::exists(link, ignored)) continue;   // the first root's file wins, as in the engine
            fs::create_directories(link.parent_path(), ignored);
            fs::create_symlink(it->path(), link, ignored);
        }
    }
    for (const auto& [name, text] : replaced) {
        const fs::path file = fs::path(root_) / name;
        // The link has to go first: writing through it would overwrite the source asset.
        // Replacements come after the links, so they can also add a name that no root has.
        fs::remove(file, ignored);
        fs::create_directories(file.parent_path(), ignored);
        std::ofstream(file, std::ios::binary) << text;
    }
}

AssetPack::~AssetPack() {
    std::error_code ignored;
    // Removes the links themselves without following them, so the source assets stay.
    fs::remove_all(root_, ignored);
}

// Reads from the source roots, not from a pack, so omissions and replacements do not show. Empty
// when neither root has the file.
std::string AssetPack::read(const std::string& name) {
    for (const std::string& root : {std::string(BF_ASSET_DIR), std::string(BF_GENERATED_ASSET_DIR)})
        if (fs::exists(fs::path(root) / name)) return readFile((fs::path(root) / name).string());
    return "";
}

std::string AssetPack::edited(const std::string& name, const std::string& from, const std::string& to) {
    std::string text = read(name);
    // Changes the first occurrence only: "a=1 a=1" with "a=1" to "a=2" gives "a=2 a=1". Text that
    // does not contain `from` makes replace throw std::out_of_range, so an edit that no longer
    // matches cannot pass unnoticed.
    return text.replace(text.find(from), from.size(), to);
}

}  // namespace hardening
