#pragma once
// The whole game as the device runs it, for the hardening suites: a fresh engine, the application
// delegate's launch, a host layer that keeps every text (and the thread that sent it), and the
// the test driver to play frames, touches and walkthrough scripts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "shell/app_delegate.h"
#include "tests/drive/driver.h"

namespace hardening {

struct HostText {
    std::string text;
    std::thread::id thread;
};

class Game {
public:
    explicit Game(const engine::Options& options = {});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void launch();                       // the delegate's launch: the first scene runs
    // The launch, then frames until the main menu runs (false if it never does).
    bool launchToMenu();
    // Runs frames until the named screen is running; false after `seconds` of game time.
    bool runUntil(const std::string& screen, double seconds = 10);
    std::string runningScreen() const;   // the running scene's layer class, "" when none

    // A node of the running scene by script path ("mainPage/playBtn", "exitMenu.csb/bg/no").
    engine::Node* find(const std::string& path) const;
    bool tap(const std::string& path);   // false when the node is not there

    std::vector<HostText> hostTexts() const;
    std::vector<std::string> errors() const { return driver.events.texts("error", "text"); }

    engine::Context context;
    drive::Driver driver;
    std::function<void()> afterFrame;   // runs after every frame the driver plays
    AppDelegate app;

private:
    mutable std::mutex lock_;
    std::vector<HostText> texts_;
};

// Options for a game whose errors stay off the terminal (they are read from the trace).
engine::Options quietOptions(const std::string& writableDir = "",
                             const std::vector<std::string>& assetRoots = {});

// --- walkthroughs ------------------------------------------------------------------------------

struct Walk {
    bool finished = false;   // every step ran
    int steps = 0;           // steps run
    int line = 0;            // the failing line, when not finished
    std::string why;
    std::string file;
};

// The longest walkthrough of the desktop runner that starts from the launch (by its steps).
std::string longestWalkthrough();

// Plays a walkthrough script on a game just launched, through the driver: waits, touches on points or node
// paths, keys, background and foreground, scene expectations; `host` steps go to `deliver`;
// pictures and dumps are skipped. A step fails when its node or scene is missing or when it
// reports an error that `expected` does not accept.
Walk playWalkthrough(Game& game, const std::string& file, const std::function<void(const std::string&)>& deliver,
                     const std::function<bool(const std::string&)>& expected = nullptr);

// --- asset packs ---------------------------------------------------------------------------------

// The game's asset pack with some files left out and others replaced: a folder of links to the
// files of both asset roots, so a test can take a picture, a sound or a layout away.
class AssetPack {
public:
    AssetPack(const std::vector<std::string>& without, const std::vector<std::pair<std::string, std::string>>& replaced);
    ~AssetPack();
    AssetPack(const AssetPack&) = delete;
    AssetPack& operator=(const AssetPack&) = delete;
    std::vector<std::string> roots() const { return {root_}; }

    // The text of a file of the game's pack ("scenes/mainPage.csb").
    static std::string read(const std::string& name);
    // The same text with its first `from` replaced by `to`.
    static std::string edited(const std::string& name, const std::string& from, const std::string& to);

private:
    std::string root_;
};

}  // namespace hardening
