// The game's store killed with SIGKILL at random moments while two threads write it (the engine
// thread through the keys, the host thread through the bridge), in a writer process of its own.
// After each kill the store must open without a complaint and hold every write the writer had
// reported as returned, and at most the one write then in flight besides.
// BF_STORE_KILLS sets the number of kills (make soak runs a few hundred).
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <sstream>
#include <string>

#include "engine/store/store.h"
#include "engine/trace/trace.h"
#include "tests/drive/event_log.h"
#include "tests/support/program_command.h"
#include "tests/support/temp_folder.h"

extern char** environ;

namespace {

int killCount() {
    const char* env = std::getenv("BF_STORE_KILLS");
    return env && std::atoi(env) > 0 ? std::atoi(env) : 20;
}

// What one writer said before it was killed: the last step each thread reported.
struct Reported {
    int engineTurn = 0;
    int hostHeight = 0;
    int lines = 0;
};

// Runs the writer on `dir`, kills it `delayMicros` after it started (or after its first report,
// when `afterFirstReport`), and reads everything it had printed.
Reported runAndKill(const std::string& dir, useconds_t delayMicros, bool afterFirstReport) {
    int out[2];
    EXPECT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    testing_support::ProgramCommand command(BF_STORE_WRITER, {dir});
    pid_t child = 0;
    const int spawned = posix_spawn(&child, command.path(), &actions, nullptr, command.argv(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    EXPECT_EQ(spawned, 0) << "cannot start " << BF_STORE_WRITER;

    std::string text;
    char buffer[4096];
    if (spawned == 0 && afterFirstReport) {
        ssize_t n = ::read(out[0], buffer, sizeof buffer);   // blocks until the first report
        if (n > 0) text.append(buffer, size_t(n));
    }
    ::usleep(delayMicros);
    if (spawned == 0) {
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself: " << status;
    }
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
    ::close(out[0]);

    Reported r;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (lines.eof()) break;   // a line cut short by the kill is no report
        char thread = 0;
        int step = 0;
        if (std::sscanf(line.c_str(), "%c %d", &thread, &step) != 2) continue;
        ++r.lines;
        if (thread == 'E') r.engineTurn = std::max(r.engineTurn, step);
        if (thread == 'H') r.hostHeight = std::max(r.hostHeight, step);
    }
    return r;
}

TEST(KilledWriter, EveryReturnedWriteOfBothThreadsSurvivesSigkill) {
    const int kills = killCount();
    testing_support::TempFolder folder;
    std::mt19937 random(20240611);
    int turn = 0, height = 0;   // what the store must hold at least
    int reportedTurn = 0;       // the last turn a writer reported, text and all
    int reports = 0, killsMidWrite = 0;
    bool bannerReturned = false;  // a banner report has returned, so both of its writes are in
    for (int kill = 1; kill <= kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill) + " of " + std::to_string(kills));
        // Half the kills fall anywhere from the start (opening and recovering the store included),
        // half while both threads are writing.
        const bool afterFirstReport = kill % 2 == 0;
        const Reported r = runAndKill(folder.path(), useconds_t(random() % 30000), afterFirstReport);
        reports += r.lines;
        turn = std::max(turn, r.engineTurn);
        reportedTurn = std::max(reportedTurn, r.engineTurn);
        height = std::max(height, r.hostHeight);
        bannerReturned = bannerReturned || r.hostHeight >= 1;

        engine::Trace trace;
        drive::EventLog events(trace);
        engine::Store store(trace);
        ASSERT_TRUE(store.open(folder.file("store.sqlite"))) << "the store opens from disk";
        ASSERT_EQ(events.count("error"), 0u) << events.texts("error").front();

        const int storedTurn = store.getInt("sceneTurn");
        EXPECT_GE(storedTurn, turn) << "an engine-thread write that had returned is lost";
        EXPECT_LE(storedTurn, turn + 1) << "beyond the reported writes, at most the one in flight";
        const std::string text = store.getString("rulesMetaResponce");
        // The text follows the turn: each reported turn has its text, a text never runs ahead.
        const int textTurn = text.empty() ? 0 : std::atoi(text.c_str() + 5);
        EXPECT_GE(textTurn, reportedTurn) << "the text of a reported turn is lost: \"" << text << "\"";
        EXPECT_LE(textTurn, storedTurn) << "\"" << text << "\" with turn " << storedTurn;
        const int storedHeight = store.getInt("adData");
        EXPECT_GE(storedHeight, height) << "a host-thread write that had returned is lost";
        EXPECT_LE(storedHeight, height + 1);
        // A report killed between its two writes leaves a height without "scaleY"; once one
        // report has returned, "scaleY" stays set.
        if (bannerReturned) {
            EXPECT_TRUE(store.getBool("scaleY")) << "a banner report of height 1 or more sets it";
        }
        if (storedTurn > turn || storedHeight > height) ++killsMidWrite;
        turn = storedTurn;
        height = storedHeight;
    }
    EXPECT_GE(reports, kills / 2) << "each writer killed after its first report had written";
    std::printf("[ figures  ] %d kills survived, %d writes reported before the kills, %d kills with a write in "
                "flight; store at turn %d, banner height %d\n",
                kills, reports, killsMidWrite, turn, height);
}

}  // namespace
