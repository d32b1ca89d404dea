// The store shared with another process, as a host layer in its own process shares it: a real
// second process holding SQLite's write lock while the game plays, and two writer processes on
// one data folder at once. The game never waits on the lock: its writes hold in memory, reads see
// them, and once the lock goes they are saved; both writers end with every write in the file.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "shell/keys.h"
#include "tests/hardening/game_fixture.h"
#include "tests/hardening/store_checks.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(LockedStore, TheGamePlaysOnWhileAnotherProcessHoldsTheLockAndSavesAllOnceItGoes) {
    testing_support::TempFolder folder;
    const std::string data = folder.file("data");
    std::map<std::string, engine::Event> written;
    size_t held = 0;
    double seconds = 0;
    std::filesystem::create_directories(data);
    {
        hardening::Writer locker({data, "lock"});
        ASSERT_EQ(locker.readLine(), "locked");
        {
            hardening::Game game(hardening::quietOptions(data));
            const auto start = std::chrono::steady_clock::now();
            bool played = game.launchToMenu();
            game.driver.wait(4.2);
            played = played && game.tap("mainPage/playBtn") && game.runUntil("GamePlaySceneIntro", 5);
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            EXPECT_TRUE(played) << "the game plays from the launch into the intro";
            EXPECT_TRUE(keys::isOnMain.get() && keys::sceneTurn.get() == 1) << "what the game wrote reads back";
            held = hardening::storeWrites(game.driver.events, false);
            EXPECT_EQ(hardening::storeWrites(game.driver.events, true), 0u) << "nothing gets past the lock";
            for (const std::string& line : hardening::strayOrRepeated(game.errors())) ADD_FAILURE() << line;

            locker.closeInput();
            EXPECT_EQ(locker.readLine(), "released");
            EXPECT_TRUE(game.context.store.waitUntilSaved(10)) << "once the lock goes, what is held is saved";
            EXPECT_EQ(game.driver.events.count("store-saved"), 1u);
            written = hardening::lastWrites(game.driver.events);
        }
        EXPECT_EQ(locker.wait(), 0);
    }
    ASSERT_GT(held, 0u);
    for (const std::string& line : hardening::missingFrom(data + "/store.sqlite", written)) ADD_FAILURE() << line;
    engine::Trace trace;
    engine::Store store(trace);
    store.open(data + "/store.sqlite");
    EXPECT_EQ(store.getString("locker"), "held") << "the other process's write is kept too";
    std::printf("[ figures  ] locked store: %zu writes held while another process had the lock, launch to intro "
                "in %.2f s of wall time, %zu keys all saved after\n",
                held, seconds, written.size());
}

TEST(LockedStore, TwoWriterProcessesOnOneFolderBothEndWithEveryWriteSaved) {
    const int Steps = 300;
    testing_support::TempFolder folder;
    const std::string data = folder.file("data");
    {
        hardening::Game game(hardening::quietOptions(data));   // the folder and its store, as a launch leaves them
    }
    hardening::Writer a({data, std::to_string(Steps), "A"}), b({data, std::to_string(Steps), "B"});
    int heldAtReturn = 0;
    for (hardening::Writer* writer : {&a, &b}) {
        const std::string out = writer->readAll();
        for (size_t at = 0; (at = out.find("H ", at)) != std::string::npos; ++at) ++heldAtReturn;
        EXPECT_EQ(writer->wait(), 0) << "a writer ended with writes it could not save";
    }
    engine::Trace trace;
    drive::EventLog events(trace);
    engine::Store store(trace);
    ASSERT_TRUE(store.open(data + "/store.sqlite"));
    EXPECT_EQ(events.count("error"), 0u);
    for (const char* label : {"A", "B"}) {
        SCOPED_TRACE(label);
        EXPECT_EQ(store.getInt(std::string(label) + " turn"), Steps);
        EXPECT_EQ(store.getString(std::string(label) + " text"), "turn " + std::to_string(Steps));
    }
    std::printf("[ figures  ] two writer processes: %d writes each, %d steps returned before their commit, none "
                "lost\n",
                2 * Steps, heldAtReturn);
}

}  // namespace
