// onStop's flush through the embedding API, with another process holding the store's lock: the
// flush says the writes are held, and once the lock goes a flush says they are in the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/bobbinfair.h"
#include "tests/hardening/store_checks.h"
#include "tests/support/temp_folder.h"

TEST(LockedStore, AFlushSaysTheWritesAreHeldUntilTheLockGoesThenThatTheyAreSaved) {
    testing_support::TempFolder folder;
    const std::string data = folder.file("data");
    std::filesystem::create_directories(data);
    hardening::Writer locker({data, "lock"});
    ASSERT_EQ(locker.readLine(), "locked");

    bobbinfair_settings settings{};
    settings.struct_size = sizeof settings;
    settings.writable_dir = data.c_str();
    settings.width = 64;
    settings.height = 96;
    settings.quiet = 1;
    bobbinfair_game* game = bobbinfair_create(&settings);
    ASSERT_NE(game, nullptr);
    bobbinfair_start(game);   // the launch writes its keys
    for (int i = 0; i < 5; ++i) bobbinfair_frame(game, i * 33333334LL, nullptr, 0);
    EXPECT_EQ(bobbinfair_flush(game, 200), 0) << "the writes are held while the lock is";

    locker.closeInput();
    EXPECT_EQ(locker.readLine(), "released");
    EXPECT_EQ(bobbinfair_flush(game, 10000), 1) << "once the lock goes, a flush sees them in the file";
    bobbinfair_destroy(game);
    EXPECT_EQ(locker.wait(), 0);
}
