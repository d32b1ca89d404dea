// A store whose last session's changes are still in its write-ahead log, as a killed session
// leaves it, with the log damaged or in a folder SQLite cannot make its index in. A damaged log
// whose committed changes SQLite would drop gives one error line and a copy of both files, and
// the game plays; a log cut inside its last frame (a kill mid-write) loses only that write and
// is no error; a read-only folder reads the committed log.
#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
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
const char* const LogFile = "data/store.sqlite-wal";
const size_t LogHeader = 32;

struct LeftBehind {
    std::string database, log;
};

// The store files of a game played from the launch into the intro, taken while it still runs.
const LeftBehind& session() {
    static const LeftBehind files = [] {
        TempFolder folder;
        hardening::Game game(hardening::quietOptions(folder.file("data")));
        game.launchToMenu();
        game.driver.wait(4.2);
        game.tap("mainPage/playBtn");
        game.runUntil("GamePlaySceneIntro", 5);
        // The log's last frame, the one a cut loses: a key the game never reads, so what the
        // session saved before it is what a cut log must still give back.
        game.context.store.setBool("lastWriteOfTheSession", true);
        game.context.store.waitUntilSaved(10);
        return LeftBehind{folder.read(StoreFile), folder.read(LogFile)};
    }();
    return files;
}

size_t frameSize(const std::string& log) {
    const auto b = [&](size_t i) { return size_t(static_cast<unsigned char>(log[i])); };
    return 24 + (b(8) << 24 | b(9) << 16 | b(10) << 8 | b(11));
}

std::string flipped(std::string bytes, size_t at) {
    bytes[at] = char(bytes[at] ^ 0x10);
    return bytes;
}

struct Case {
    const char* what;
    std::function<std::string(const std::string& log)> damage;
    bool lost;       // one error line: the store opens with less than it saved
    bool readOnly;   // the data folder cannot be written (the game runs as an unprivileged user)
};

const Case Cases[] = {
    {"a flipped byte in the log header", [](const std::string& log) { return flipped(log, 12); }, true, false},
    {"a flipped byte in a frame halfway through the log",
     [](const std::string& log) {
         const size_t frames = (log.size() - LogHeader) / frameSize(log);
         return flipped(log, LogHeader + frames / 2 * frameSize(log) + 24 + 100);
     },
     true, false},
    {"a log cut inside its last frame", [](const std::string& log) { return log.substr(0, log.size() - 100); }, false,
     false},
    {"a read-only folder holding the log but no index", [](const std::string& log) { return log; }, false, true},
};

// Runs `body` with files checked as an unprivileged user, so read-only is read-only for root too.
void asUnprivileged(bool on, const std::function<void()>& body) {
    std::thread player([&] {
        if (on && ::geteuid() == 0) ::setfsuid(65534);
        body();
    });
    player.join();
}

TEST(DamagedLog, LostChangesAreSaidOnceACommittedLogIsReadAndTheGamePlays) {
    ASSERT_GT(session().log.size(), LogHeader + 4 * frameSize(session().log)) << "the session left a log";
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        ::chmod(folder.path().c_str(), 0755);   // reachable for the unprivileged player
        folder.write(StoreFile, session().database);
        const std::string damaged = c.damage(session().log);
        folder.write(LogFile, damaged);
        if (c.readOnly) ::chmod(folder.file("data").c_str(), 0555);

        std::vector<std::string> errors;
        bool lastSession = false, played = false;
        asUnprivileged(c.readOnly, [&] {
            {
                engine::Trace trace;
                trace.setSilent(true);
                drive::EventLog events(trace);
                engine::Store store(trace);
                store.open(folder.file(StoreFile));
                errors = events.texts("error", "text");
                lastSession = store.getBool("isOnMain") && store.getInt("sceneTurn") == 1;
            }
            hardening::Game game(hardening::quietOptions(folder.file("data")));
            played = game.launchToMenu();
            game.driver.wait(4.2);
            played = played && game.tap("mainPage/playBtn") && game.runUntil("GamePlaySceneIntro", 5);
        });
        EXPECT_TRUE(played) << "the game plays from the launch into the intro";
        if (c.lost) {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find("opens with less than it last saved"), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find(folder.file(StoreFile)), std::string::npos) << errors[0];
            EXPECT_EQ(folder.read(std::string(StoreFile) + ".corrupt-1-wal"), damaged) << "a copy of the log is kept";
            EXPECT_EQ(folder.read(std::string(StoreFile) + ".corrupt-1"), session().database);
        } else {
            EXPECT_TRUE(lastSession) << "the last session's keys are read from the log";
            EXPECT_EQ(errors.size(), c.readOnly ? 1u : 0u) << (errors.empty() ? "" : errors[0]);
            EXPECT_FALSE(folder.exists(std::string(StoreFile) + ".corrupt-1"));
        }
    }
}

}  // namespace
