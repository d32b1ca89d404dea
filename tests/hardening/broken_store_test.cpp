// The game launched on a data folder whose store is broken: truncated, random bytes, empty, a
// folder in its place, a read-only data folder. Each gives at most one clear error line naming
// the file, keeps the old file (aside, or where it was), and the game still plays: it reaches the
// main menu, its play button leads into the intro, and what it writes is read back.
#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "engine/store/store.h"
#include "shell/keys.h"
#include "tests/drive/event_log.h"
#include "tests/hardening/game_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using testing_support::TempFolder;

const char* const StoreFile = "data/store.sqlite";

// The bytes of a store that a whole launch has written.
std::string playedStore() {
    TempFolder folder;
    {
        hardening::Game game(hardening::quietOptions(folder.file("data")));
        game.launchToMenu();
    }
    return folder.read(StoreFile);
}

std::string randomBytes(size_t count) {
    std::mt19937 random(424242);
    std::string bytes(count, '\0');
    for (char& b : bytes) b = char(random());
    return bytes;
}

struct Case {
    const char* what;
    std::function<void(const TempFolder&)> make;   // the broken data folder
    bool error;          // one error line is expected
    bool keptAside;      // the old file is at "store.sqlite.corrupt-1"; else it stays where it was
    bool readOnly;       // the data folder cannot be written (the game runs as an unprivileged user)
};

const Case Cases[] = {
    {"truncated", [](const TempFolder& f) { f.write(StoreFile, playedStore().substr(0, 3000)); }, true, true, false},
    {"random bytes", [](const TempFolder& f) { f.write(StoreFile, randomBytes(16384)); }, true, true, false},
    // An empty file is an empty store, not a broken one: nothing was in it to lose.
    {"empty", [](const TempFolder& f) { f.write(StoreFile, ""); }, false, false, false},
    {"a folder in its place", [](const TempFolder& f) { f.write(std::string(StoreFile) + "/inside", "kept"); }, true, true,
     false},
    {"a read-only data folder",
     [](const TempFolder& f) {
         f.write(StoreFile, playedStore());
         ::chmod(f.file("data").c_str(), 0555);
     },
     true, false, true},
};

// Runs `body` with files checked as an unprivileged user, so read-only is read-only for root too.
void asUnprivileged(bool on, const std::function<void()>& body) {
    std::thread player([&] {
        if (on && ::geteuid() == 0) ::setfsuid(65534);
        body();
    });
    player.join();
}

TEST(BrokenStore, OneClearErrorTheOldFileKeptAndAGameThatStillPlays) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        ::chmod(folder.path().c_str(), 0755);   // reachable for the unprivileged player
        c.make(folder);
        const std::string path = folder.file(StoreFile);
        const bool wasFolder = std::filesystem::is_directory(path);
        const std::string before = wasFolder ? folder.read(std::string(StoreFile) + "/inside") : folder.read(StoreFile);

        std::vector<std::string> errors;
        bool played = false, readBack = false;
        asUnprivileged(c.readOnly, [&] {
            hardening::Game game(hardening::quietOptions(folder.file("data")));
            played = game.launchToMenu();
            game.driver.wait(4.2);
            played = played && game.tap("mainPage/playBtn") && game.runUntil("GamePlaySceneIntro", 5);
            readBack = keys::isOnMain.get() && keys::sceneTurn.get() == 1;
            errors = game.errors();
        });

        EXPECT_TRUE(played) << "the game plays from the launch into the intro";
        EXPECT_TRUE(readBack) << "what the game wrote reads back";
        ASSERT_EQ(errors.size(), c.error ? 1u : 0u) << (errors.empty() ? "" : errors.front());
        if (c.error) {
            EXPECT_NE(errors[0].find(path), std::string::npos) << "names the file: " << errors[0];
            EXPECT_EQ(errors[0].find('\n'), std::string::npos) << errors[0];
        }
        const std::string aside = std::string(StoreFile) + ".corrupt-1";
        if (c.keptAside) {
            EXPECT_EQ(folder.read(wasFolder ? aside + "/inside" : aside), before) << "the old file, as it was";
        } else {
            EXPECT_FALSE(folder.exists(aside));
            if (!before.empty()) {
                EXPECT_EQ(folder.read(StoreFile), before) << "the old file untouched";
            }
        }
        if (!c.readOnly) {
            // The next launch finds the store the game wrote, without a complaint.
            engine::Trace trace;
            drive::EventLog events(trace);
            engine::Store store(trace);
            EXPECT_TRUE(store.open(path));
            EXPECT_TRUE(store.getBool("isOnMain"));
            EXPECT_EQ(events.count("error"), 0u);
        }
    }
}

}  // namespace
