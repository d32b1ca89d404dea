// A writer of the game's store in DIR, in a process of its own, for the tests that need a second
// process on the store: killed at random moments, two of them at once, or one holding its lock.
//
//   store_writer DIR
//       The engine thread counts "sceneTurn" up and writes "rulesMetaResponce" = "turn N" after
//       it; the host thread delivers banner reports of height N through the bridge (writing
//       "adData" and "scaleY"). Each thread resumes from what the store holds and prints "E N" or
//       "H N" on standard output once the writes of step N are in the file, until it is killed.
//   store_writer DIR COUNT LABEL
//       Writes "LABEL turn" = N and "LABEL text" = "turn N" for N from 1 to COUNT, printing
//       "S N" when step N is in the file and "H N" when it returned held in memory; then ends
//       the way the game does, closing the store.
//   store_writer DIR lock
//       Takes the store's write lock, writes "locker" = "held", prints "locked" and keeps the
//       lock until its standard input ends; then commits and prints "released".
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

#include "engine/engine.h"
#include "platform/ndk_helper.h"
#include "shell/keys.h"

namespace {

// How long a step waits for its writes to reach the file before it says they are held.
const double SaveSeconds = 10;

void report(char what, int step) {
    char line[32];
    const int length = std::snprintf(line, sizeof line, "%c %d\n", what, step);
    // One write per line: a pipe never splits a write this short, so the two threads' lines
    // cannot interleave.
    if (::write(1, line, size_t(length)) != length) ::_exit(1);
}

std::string banner(int height) {
    return R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":")" +
           std::to_string(height) + "\"}}";
}

engine::Options options(const char* dir) {
    engine::Options options;
    options.writableDir = dir;
    options.silentErrors = true;
    return options;
}

[[noreturn]] void untilKilled(const char* dir) {
    engine::Context context(options(dir));
    std::thread host([&] {
        for (int height = keys::adData.get() + 1;; ++height) {
            deliverHostMessage(context, banner(height));
            if (context.store.waitUntilSaved(SaveSeconds)) report('H', height);
        }
    });
    for (int turn = keys::sceneTurn.get() + 1;; ++turn) {
        keys::sceneTurn.set(turn);
        keys::rulesMetaResponce.set("turn " + std::to_string(turn));
        if (context.store.waitUntilSaved(SaveSeconds)) report('E', turn);
    }
}

int count(const char* dir, int steps, const std::string& label) {
    engine::Context context(options(dir));
    for (int step = 1; step <= steps; ++step) {
        context.store.setInt(label + " turn", step);
        context.store.setString(label + " text", "turn " + std::to_string(step));
        report(context.store.waitUntilSaved(0) ? 'S' : 'H', step);
    }
    return context.store.waitUntilSaved(SaveSeconds) ? 0 : 1;
}

int holdLock(const char* dir) {
    sqlite3* db = nullptr;
    const std::string path = std::string(dir) + "/store.sqlite";
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; CREATE TABLE IF NOT EXISTS store(key TEXT PRIMARY KEY NOT NULL, "
                     "type TEXT NOT NULL, value); BEGIN IMMEDIATE; "
                     "INSERT OR REPLACE INTO store VALUES('locker', 'string', 'held')",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "store_writer: cannot lock %s: %s\n", path.c_str(), sqlite3_errmsg(db));
        return 1;
    }
    std::printf("locked\n");
    std::fflush(stdout);
    for (std::string line; std::getline(std::cin, line);) {
    }
    const int rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    std::printf(rc == SQLITE_OK ? "released\n" : "not committed\n");
    sqlite3_close(db);
    return rc == SQLITE_OK ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2) untilKilled(argv[1]);
    if (argc == 3 && std::strcmp(argv[2], "lock") == 0) return holdLock(argv[1]);
    if (argc == 4 && std::atoi(argv[2]) > 0) return count(argv[1], std::atoi(argv[2]), argv[3]);
    std::fprintf(stderr, "usage: store_writer DIR | store_writer DIR COUNT LABEL | store_writer DIR lock\n");
    return 2;
}
