// The persistent store: values survive reopening, reads fall back to defaults, two threads may use
// it at once, and a broken store file is kept aside while a fresh store takes its place.
#include "engine/store/store.h"

#include <sqlite3.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>

#include <atomic>
#include <chrono>
#include <climits>
#include <functional>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "engine/trace/trace.h"
#include "tests/engine/service_fixtures.h"

namespace {

using engine::Store;
using engine::Trace;
using testing_support::EventLog;
using testing_support::TempFolder;

// Three stores take turns on one file: the first is closed by hand, the second by its destructor,
// the third only reads. "scaleY" must come back as 94 from the second, while the two keys the
// second left alone must still hold what the first wrote, so a reopened store may neither lose a
// late write nor drop keys it did not touch.
TEST(Store, ValuesSurviveClosingAndReopening) {
    TempFolder folder;
    Trace trace;
    {
        Store store(trace);
        ASSERT_TRUE(store.open(folder.file("store.db")));
        store.setBool("isMusicOn", true);
        store.setInt("scaleY", 93);
        store.setString("adData", "banner:50");
        store.close();
        EXPECT_FALSE(store.has("scaleY")) << "a closed store no longer shows the file's values";
    }
    {
        Store store(trace);  // left open: its destructor closes it
        ASSERT_TRUE(store.open(folder.file("store.db")));
        store.setInt("scaleY", 94);
    }
    Store store(trace);
    ASSERT_TRUE(store.open(folder.file("store.db")));
    EXPECT_TRUE(store.getBool("isMusicOn"));
    EXPECT_EQ(store.getInt("scaleY"), 94);
    EXPECT_EQ(store.getString("adData"), "banner:50");
}

// The reader is opened before the write, so the value cannot have come from whatever it loaded at
// opening; it has to notice what the other connection saved later. The wait comes before the read
// because a setter may return with its write still held back in memory.
TEST(Store, AWriteSavedIsSeenThroughASecondConnection) {
    TempFolder folder;
    Trace trace;
    EventLog log(trace);
    Store writer(trace), reader(trace);  // two connections, as two processes would have
    ASSERT_TRUE(writer.open(folder.file("store.db")));
    ASSERT_TRUE(reader.open(folder.file("store.db")));
    writer.setString("paymentRecived", "yes");
    ASSERT_TRUE(writer.waitUntilSaved(10));
    EXPECT_EQ(reader.getString("paymentRecived"), "yes");
    ASSERT_NE(log.named("store").at(0).find("saved"), nullptr) << "the trace tells whether it was saved";
}

// Each row writes at most one key and lists what every getter must then answer, with and without a
// default. Bools and ints read as each other (true gives 1, 42 gives true), but a string is not
// converted: after "hello", getInt gives 0, or 7 when 7 is the default. A default stands in for a
// missing or unconvertible value, not for a stored 0, false or empty string.
TEST(Store, ReadsFallBackToTheirDefaultsAndKeepEachType) {
    struct Case {
        const char* name;
        std::function<void(Store&)> write;  // to key "k"
        bool has;
        bool boolNoDefault, boolDefaultTrue;
        int intNoDefault, intDefault7;
        std::string stringNoDefault, stringDefaultD;
    };
    // The quotes, semicolon and comment dashes would end or change an SQL statement that had the
    // value pasted into its text, so this comes back whole only if it is handled purely as data.
    // The last bytes are two accented letters in UTF-8.
    const std::string tricky = "it's \"quoted\"; DROP TABLE store; -- \xc3\xa9t\xc3\xa9";
    const Case cases[] = {
        {"nothing written", [](Store&) {}, false, false, true, 0, 7, "", "d"},
        {"bool true", [](Store& s) { s.setBool("k", true); }, true, true, true, 1, 1, "", "d"},
        {"bool false", [](Store& s) { s.setBool("k", false); }, true, false, false, 0, 0, "", "d"},
        {"int 42", [](Store& s) { s.setInt("k", 42); }, true, true, true, 42, 42, "", "d"},
        {"int 0", [](Store& s) { s.setInt("k", 0); }, true, false, false, 0, 0, "", "d"},
        {"int max", [](Store& s) { s.setInt("k", INT_MAX); }, true, true, true, INT_MAX, INT_MAX, "", "d"},
        {"int min", [](Store& s) { s.setInt("k", INT_MIN); }, true, true, true, INT_MIN, INT_MIN, "", "d"},
        {"string", [](Store& s) { s.setString("k", "hello"); }, true, false, true, 0, 7, "hello", "hello"},
        {"empty string is a value", [](Store& s) { s.setString("k", ""); }, true, false, true, 0, 7, "", ""},
        {"string with quotes and UTF-8", [&](Store& s) { s.setString("k", tricky); }, true, false, true, 0, 7,
         tricky, tricky},
        {"string with a NUL", [](Store& s) { s.setString("k", std::string("a\0b", 3)); }, true, false, true, 0, 7,
         std::string("a\0b", 3), std::string("a\0b", 3)},
        {"a later write changes the type",
         [](Store& s) {
             // The later string has to replace the int altogether. If the 5 lingered under the
             // same key, getInt would answer 5 instead of the 0 and 7 this row expects.
             s.setInt("k", 5);
             s.setString("k", "five");
         },
         true, false, true, 0, 7, "five", "five"},
    };
    TempFolder folder;
    Trace trace;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without a file, so "nothing written" really finds nothing and no row
        // sees the key "k" of the row before it. The result is ignored because the file may well
        // not exist.
        std::remove(folder.file("store.db").c_str());
        // The two passes share one file. The first writes and checks; its store is destroyed at
        // the end of the pass, so the second, which writes nothing, can get its answers only from
        // disk. A value that kept its type in memory but lost it in the file would fail here.
        for (bool reopened : {false, true}) {
            SCOPED_TRACE(reopened ? "after reopening" : "as written");
            Store store(trace);
            ASSERT_TRUE(store.open(folder.file("store.db")));
            if (!reopened) c.write(store);
            EXPECT_EQ(store.has("k"), c.has);
            EXPECT_EQ(store.getBool("k"), c.boolNoDefault);
            EXPECT_EQ(store.getBool("k", true), c.boolDefaultTrue);
            EXPECT_EQ(store.getInt("k"), c.intNoDefault);
            EXPECT_EQ(store.getInt("k", 7), c.intDefault7);
            EXPECT_EQ(store.getString("k"), c.stringNoDefault);
            EXPECT_EQ(store.getString("k", "d"), c.stringDefaultD);
        }
        std::remove(folder.file("store.db").c_str());
    }
}

TEST(Store, EveryWriteIsReportedWithItsTypeAndValue) {
    Trace trace;
    EventLog log(trace);
    Store store(trace);  // not opened: a store in memory reports the same
    store.setBool("touchState", true);
    store.setInt("scaleY", 90);
    store.setString("adData", "x");
    store.setBool("touchState", true);  // the same value again is still a write

    // Events are checked by position, so they have to arrive one for each write and in the order
    // of the calls. The repeated touchState is the fourth; leaving out unchanged values would give
    // three and stop the test here.
    auto events = log.named("store");
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].text("key"), "touchState");
    EXPECT_EQ(events[0].text("type"), "bool");
    ASSERT_NE(events[0].find("value"), nullptr);
    EXPECT_EQ(events[0].find("value")->type, engine::Field::Type::Flag);
    EXPECT_TRUE(events[0].find("value")->flag);
    EXPECT_EQ(events[1].text("type"), "int");
    ASSERT_NE(events[1].find("value"), nullptr);
    EXPECT_EQ(events[1].find("value")->type, engine::Field::Type::Integer);
    EXPECT_EQ(events[1].find("value")->integer, 90);
    EXPECT_EQ(events[2].text("type"), "string");
    EXPECT_EQ(events[2].text("value"), "x");
    EXPECT_EQ(events[3].text("key"), "touchState");
    EXPECT_TRUE(log.errors().empty());
}

// A launch writes most keys with the values they have. Those are in the file already: saved at
// once with no commit, even while another process holds the write lock. A changed value, or the
// same number as another type, is a write the lock holds back until it goes.
TEST(Store, AWriteOfTheValueTheFileHoldsIsSavedWithoutACommit) {
    TempFolder folder;
    const std::string path = folder.file("store.db");
    Trace trace;
    EventLog log(trace);
    Store store(trace);
    ASSERT_TRUE(store.open(path));
    store.setBool("touchState", true);
    store.setInt("adData", 50);
    store.setString("exitImagePath", "NULL");
    // All three values must be in the file before the other connection comes in. Otherwise the
    // first three cases would have nothing on disk to match, and the lock below could be refused,
    // since that connection has no busy timeout and SQLite then fails at once.
    ASSERT_TRUE(store.waitUntilSaved(10));

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock straight away without changing anything. Other
    // connections can still read the file, but none can commit until this transaction ends, so a
    // write reported as saved in the meantime cannot have needed a commit.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The three set-up writes are dropped from the log so that event i below belongs to case i.
    log.clear();
    struct Case {
        const char* key;
        std::function<void()> write;
        bool saved;
    };
    // The order matters, because the rows act on one store and build on each other. The file holds
    // touchState as a bool, so the int 1 differs in type and must wait. For adData the same write
    // of 50 appears twice with different outcomes: saved while nothing is pending, held once the 0
    // is queued before it.
    const Case cases[] = {
        {"touchState", [&] { store.setBool("touchState", true); }, true},
        {"adData", [&] { store.setInt("adData", 50); }, true},
        {"exitImagePath", [&] { store.setString("exitImagePath", "NULL"); }, true},
        {"touchState", [&] { store.setInt("touchState", 1); }, false},
        {"adData", [&] { store.setInt("adData", 0); }, false},
        {"adData", [&] { store.setInt("adData", 50); }, false},   // the file holds 50, but 0 is on its way
    };
    for (const Case& c : cases) c.write();
    const auto events = log.named("store");
    ASSERT_EQ(events.size(), std::size(cases));
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].text("key"), cases[i].key);
        ASSERT_NE(events[i].find("saved"), nullptr);
        EXPECT_EQ(events[i].find("saved")->flag, cases[i].saved) << "write " << i << " of " << cases[i].key;
    }
    // Ending the transaction releases the write lock, which lets the held writes through; the wait
    // after it would otherwise run out of time.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_TRUE(store.waitUntilSaved(10));
    Store reader(trace);
    ASSERT_TRUE(reader.open(path));
    EXPECT_EQ(reader.getInt("touchState"), 1);
    // The file went from 50 to a pending 0 and back to a pending 50. Had the last write been
    // skipped because the file already held 50, the queued 0 would have landed last and this would
    // read 0.
    EXPECT_EQ(reader.getInt("adData"), 50);
    EXPECT_EQ(reader.getString("exitImagePath"), "NULL");
}

// A write another process's lock held back is saved once the lock goes, with the notice
// "store-saved". A wait until saved ends only after that notice has been told: a test or a host
// that waits and then reads the trace finds it there.
TEST(Store, AWaitUntilSavedEndsAfterTheNoticeThatWhatWasHeldIsSaved) {
    TempFolder folder;
    const std::string path = folder.file("store.db");
    Trace trace;
    // The two flags form a handshake between the threads: the subscriber raises the first when the
    // notice reaches it, then stays inside the callback until the test sets the second. They are
    // atomic because each is written on one thread and read on the other.
    std::atomic<bool> noticeOnItsWay{false}, letGo{false};
    // Holds the notice on the writer's thread while it is being told.
    const int holder = trace.subscribe([&](const engine::Event& e) {
        if (e.ev != "store-saved") return;
        noticeOnItsWay = true;
        // The wait is bounded at 10000 sleeps of a millisecond, at least ten seconds, so a test
        // that stops early and never sets letGo does not hang the writer's thread for good.
        for (int i = 0; i < 10000 && !letGo; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    EventLog log(trace);
    Store store(trace);
    ASSERT_TRUE(store.open(path));

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.setInt("scaleY", 93);
    const auto writes = log.named("store");
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_FALSE(writes[0].find("saved")->flag) << "the other process's lock holds the write back";
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    for (int i = 0; i < 10000 && !noticeOnItsWay; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(noticeOnItsWay) << "the held write is saved once the lock goes";
    // At this point the value is on its way out of the store's hands but the subscriber is still
    // holding the notice. A timeout of zero asks for the state as it is now, so true here would
    // mean that waiters are released too early.
    EXPECT_FALSE(store.waitUntilSaved(0)) << "saved is said only once the notice is told";
    letGo = true;
    EXPECT_TRUE(store.waitUntilSaved(10));
    EXPECT_EQ(log.named("store-saved").size(), 1u);
    store.close();
    // The subscriber refers to the two flags, which are destroyed before the trace because they
    // were declared after it. The store is closed first, so the subscriber goes once the store has
    // finished its work.
    trace.unsubscribe(holder);
}

// The host layer writes from its own thread while screens read on the engine thread.
TEST(Store, ASecondThreadWritesWhileTheEngineThreadReads) {
    TempFolder folder;
    Trace trace;
    EventLog log(trace);
    Store store(trace);
    ASSERT_TRUE(store.open(folder.file("store.db")));
    constexpr int Writes = 150;
    std::atomic<bool> done{false};
    std::thread host([&] {
        // Counting starts at 1, so a read of 0 on the engine thread means that nothing has been
        // written yet. Only this thread writes "scaleY" and its values only rise, which is what
        // lets the reader demand that they never fall.
        for (int i = 1; i <= Writes; ++i) {
            store.setInt("scaleY", i);
            store.setString("adData", "height " + std::to_string(i));
            store.setBool("bannerAllowed", i % 2 == 0);
        }
        done = true;
    });
    int last = 0;
    int reads = 0;
    // The second condition forces at least one pass, even if the host thread has finished before
    // this loop is first reached.
    while (!done || reads == 0) {
        int seen = store.getInt("scaleY");
        EXPECT_GE(seen, last) << "reads never go back to an older write";
        last = seen;
        store.getString("adData");
        store.getBool("bannerAllowed");
        // This key is written by the engine thread alone. Writing one of the host's keys here
        // would make the final values checked below depend on which thread came last.
        store.setBool("touchState", reads % 2 == 0);  // the engine thread writes too
        ++reads;
    }
    host.join();
    EXPECT_EQ(store.getInt("scaleY"), Writes);
    EXPECT_EQ(store.getString("adData"), "height " + std::to_string(Writes));
    // The last value of i is 150, which is even, so the final write was true. An odd number of
    // writes would turn this expectation round.
    EXPECT_TRUE(store.getBool("bannerAllowed"));
    // The host reports three writes a round and the engine thread one for each pass of its loop:
    // with 12 passes the log must hold 3 * 150 + 12 = 462 events. A smaller number means that
    // reports were lost between the threads.
    EXPECT_EQ(log.named("store").size(), size_t(3 * Writes + reads));
    EXPECT_TRUE(log.errors().empty());

    Store reopened(trace);
    ASSERT_TRUE(reopened.open(folder.file("store.db")));
    EXPECT_EQ(reopened.getInt("scaleY"), Writes);
}

// --- killed writers ---------------------------------------------------------------------------

// A writer process counts up in the store and tells, after each write is in the file, which value
// it wrote; it is killed at a random moment. Every reported value must be there when the store is
// reopened, and the store must open without complaint. BF_STORE_KILLS sets how many kills.
TEST(Store, AWriteThatReturnedSurvivesTheWriterBeingKilled) {
    const char* env = std::getenv("BF_STORE_KILLS");
    // Text that is not a number becomes 0 with atoi. No writer is then started, and the check on
    // reports at the end fails instead of letting an empty run pass.
    const int kills = env ? std::atoi(env) : 20;
    TempFolder folder;
    const std::string path = folder.file("store.db");
    // The fixed seed gives the same series of delays on every run; where a kill lands in the
    // writer's work still depends on how the processes are scheduled.
    std::mt19937 random(7);
    int reported = 0;  // the last value a writer said it had written (both keys)
    int known = 0;     // the count the store must hold at least: reported, or seen after a kill
    int reports = 0;
    for (int kill = 0; kill < kills; ++kill) {
        // The pipe carries the reports because what was written to it stays readable after the
        // writer is killed. One int is far below the size up to which pipe writes are atomic, so a
        // kill cannot leave half a number in it.
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            Trace trace;
            trace.setSilent(true);
            Store store(trace);
            store.open(path);
            // Each writer goes on from the count it finds in the file, so the values keep rising
            // from kill to kill and one running maximum is enough to judge them all.
            for (int i = store.getInt("count") + 1; i < 1000000; ++i) {
                // The number is written before its text, and both before the report. A kill can
                // therefore leave the number one step ahead of the text, or both ahead of the last
                // report, but a reported value has both keys saved.
                store.setInt("count", i);
                store.setString("count as text", std::to_string(i));
                if (!store.waitUntilSaved(10)) continue;   // held in memory: not reported
                if (::write(pipeEnds[1], &i, sizeof i) != sizeof i) break;
            }
            ::_exit(0);
        }
        ::close(pipeEnds[1]);
        int value = 0;
        // Half the kills fall anywhere from the start, half once the writer has written (a slow
        // start, as under a sanitizer, could otherwise leave no kill mid-write).
        if (kill % 2 == 1 && ::read(pipeEnds[0], &value, sizeof value) == sizeof value) {
            reported = std::max(reported, value);
            ++reports;
        }
        ::usleep(useconds_t(random() % 40000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // This collects the reports sent before the kill. It ends when read returns 0, which takes
        // every write end being closed: the child's goes with its death and the parent closed its
        // own right after the fork. With the parent's still open, this would block for good.
        while (::read(pipeEnds[0], &value, sizeof value) == sizeof value) {
            reported = std::max(reported, value);
            ++reports;
        }
        ::close(pipeEnds[0]);

        known = std::max(known, reported);
        SCOPED_TRACE("after kill " + std::to_string(kill + 1));
        Trace trace;
        EventLog log(trace);
        Store store(trace);
        ASSERT_TRUE(store.open(path));
        // The message calls front() on the errors, which needs at least one; it is evaluated only
        // when the check fails, and then there is one.
        EXPECT_TRUE(log.errors().empty()) << log.errors().front();
        int count = store.getInt("count");
        EXPECT_GE(count, known) << "a write that had returned is lost";
        // Say 57 was the last report. The count may be 57, or 58 if the file got the next value
        // and the kill came before its report. The text may then still say 57, which is why it is
        // compared with reported and not with count.
        EXPECT_LE(count, known + 1) << "besides, at most the write in flight is there";
        EXPECT_GE(std::atoi(store.getString("count as text").c_str()), reported);
        // A value seen in the file counts as saved even though no writer reported it. If 58 was
        // found here, the next writer starts at 59, and a later count below 58 is a loss.
        known = count;
    }
    EXPECT_GT(reports, 0) << "the writers got to write at all";
}

// --- files that are not a store ------------------------------------------------------------

std::string randomBytes(size_t count) {
    std::mt19937 random(20240601);
    std::string bytes(count, '\0');
    for (char& b : bytes) b = char(random() & 0xff);
    return bytes;
}

// The bytes of a real, closed store holding `keys` long strings.
std::string realStoreBytes(const TempFolder& folder, int keys) {
    Trace trace;
    {
        // The inner scope closes this store before its file is read, so the bytes are those of a
        // finished file with no connection open on it.
        Store store(trace);
        store.open(folder.file("real.db"));
        // The long values give the file its size: 400 keys carry 120,000 bytes of text, so cutting
        // that file in half removes real content. Even 10 keys make it far longer than the 60
        // bytes kept for the header case, which ends inside SQLite's 100-byte header.
        for (int i = 0; i < keys; ++i) store.setString("key" + std::to_string(i), std::string(300, char('a' + i % 26)));
    }
    std::string bytes = folder.read("real.db");
    std::remove(folder.file("real.db").c_str());
    return bytes;
}

// The helper returns void because the ASSERT macros need that. A failed one leaves only this
// function, and the calling test goes on with the failure recorded.
void runSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

struct BrokenCase {
    const char* name;
    std::function<void(const TempFolder&, const std::string& path)> make;
};

// The rows cover three kinds of trouble: something that is not a database at all, a real store cut
// short, and an intact database whose tables are not the store's. The last kind opens without
// complaint in SQLite, so it is found only by looking at the tables.
const BrokenCase brokenCases[] = {
    {"random bytes", [](const TempFolder& f, const std::string&) { f.write("store.db", randomBytes(8192)); }},
    {"a text file", [](const TempFolder& f, const std::string&) { f.write("store.db", "scaleY=93\n"); }},
    {"truncated to half",
     [](const TempFolder& f, const std::string&) {
         std::string bytes = realStoreBytes(f, 400);
         f.write("store.db", bytes.substr(0, bytes.size() / 2));
     }},
    {"truncated inside its header",
     [](const TempFolder& f, const std::string&) { f.write("store.db", realStoreBytes(f, 10).substr(0, 60)); }},
    {"a folder in its place",
     [](const TempFolder& f, const std::string&) { f.write("store.db/inside.txt", "kept"); }},
    {"a database of other tables",
     [](const TempFolder&, const std::string& path) { runSql(path, "CREATE TABLE scores(name TEXT, points INT)"); }},
    {"a store table with other columns",
     [](const TempFolder&, const std::string& path) { runSql(path, "CREATE TABLE store(key TEXT, value)"); }},
};

TEST(Store, ABrokenFileIsKeptAsideAndAFreshStoreTakesItsPlace) {
    for (const BrokenCase& c : brokenCases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.file("store.db");
        c.make(folder, path);
        // A folder has no bytes to compare, so for that row the file inside it is checked after
        // the move. This has to be asked before the store opens, since afterwards a regular file
        // stands at the path.
        const bool wasFolder = std::filesystem::is_directory(path);
        const std::string before = wasFolder ? "" : folder.read("store.db");

        Trace trace;
        EventLog log(trace);
        {
            Store store(trace);
            EXPECT_TRUE(store.open(path)) << "the fresh store is on disk";
            auto errors = log.errors();
            ASSERT_EQ(errors.size(), 1u);
            // The trailing space matters: the path alone would also match inside the name of the
            // kept file, and the check would pass on a message that left out the original.
            EXPECT_NE(errors[0].find(path + " "), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find(path + ".corrupt-1"), std::string::npos) << errors[0];
            EXPECT_EQ(errors[0].find('\n'), std::string::npos) << "one line";

            const std::string kept = wasFolder ? "store.db.corrupt-1/inside.txt" : "store.db.corrupt-1";
            EXPECT_EQ(folder.read(kept), wasFolder ? "kept" : before) << "the old file is kept as it was";

            EXPECT_FALSE(store.has("scaleY"));
            store.setInt("scaleY", 91);
            EXPECT_EQ(store.getInt("scaleY"), 91);
        }
        Store reopened(trace);
        EXPECT_TRUE(reopened.open(path));
        EXPECT_EQ(reopened.getInt("scaleY"), 91);
        // The log has been listening since before the first open, so a count still at 1 means that
        // neither the writes nor the second open added an error.
        EXPECT_EQ(log.errors().size(), 1u) << "the fresh store opens cleanly";
    }
}

// With the first kept name taken, the broken file has to move on to the next number, and the error
// must name the place actually used.
TEST(Store, AnOlderKeptFileIsNeverOverwritten) {
    TempFolder folder;
    const std::string path = folder.file("store.db");
    folder.write("store.db.corrupt-1", "kept from an earlier run");
    folder.write("store.db", "garbage");
    Trace trace;
    EventLog log(trace);
    Store store(trace);
    EXPECT_TRUE(store.open(path));
    EXPECT_EQ(folder.read("store.db.corrupt-1"), "kept from an earlier run");
    EXPECT_EQ(folder.read("store.db.corrupt-2"), "garbage");
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find(path + ".corrupt-2"), std::string::npos) << log.errors()[0];
}

// SQLite treats a file of zero bytes as a new, empty database, so unlike the text file above this
// is no damage: no error, and nothing put aside.
TEST(Store, AnEmptyFileIsAFreshStore) {
    TempFolder folder;
    folder.write("store.db", "");
    Trace trace;
    EventLog log(trace);
    {
        Store store(trace);
        EXPECT_TRUE(store.open(folder.file("store.db")));
        store.setBool("isMusicOn", true);
    }
    Store store(trace);
    EXPECT_TRUE(store.open(folder.file("store.db")));
    EXPECT_TRUE(store.getBool("isMusicOn"));
    EXPECT_TRUE(log.errors().empty());
    EXPECT_FALSE(folder.exists("store.db.corrupt-1"));
}

// --- folders that cannot be written --------------------------------------------------------

// Runs `body` with file access checked as an unprivileged user, so a read-only folder is read-only
// even when the tests run as root. Only the thread running `body` is affected.
void withoutPrivileges(const std::function<void()>& body) {
    std::thread worker([&] {
        // On Linux, moving the file-access user away from root also takes away root's power to
        // ignore permission bits, and the kernel keeps this setting for each thread. The thread
        // ends after the body, so nothing has to be put back.
        if (::geteuid() == 0) ::setfsuid(65534);
        body();
    });
    worker.join();
}

TEST(Store, AnUnwritableFolderGivesOneErrorAndAStoreInMemory) {
    struct Case {
        const char* name;
        const char* file;  // inside the temporary folder
        std::function<void(const TempFolder&)> make;
        int saved;  // the value of "saved" that must still read back (0: nothing was saved)
    };
    auto savedStore = [](const TempFolder& f, const std::string& name) {
        Trace trace;
        Store store(trace);
        store.open(f.file(name));
        store.setInt("saved", 7);
    };
    const Case cases[] = {
        {"a data folder that cannot be made", "plain-file/data/store.db",
         [](const TempFolder& f) { f.write("plain-file", "not a folder"); }, 0},
        {"a read-only data folder", "data/store.db",
         [](const TempFolder& f) { std::filesystem::create_directories(f.file("data")); ::chmod(f.file("data").c_str(), 0555); },
         0},
        {"a read-only data folder holding a saved store", "data/store.db",
         [&](const TempFolder& f) {
             std::filesystem::create_directories(f.file("data"));
             // The store is saved while the folder can still be written, and it is closed when the
             // helper returns. Taking the permission away first would leave nothing to read back.
             savedStore(f, "data/store.db");
             ::chmod(f.file("data").c_str(), 0555);
         },
         7},
        {"a read-only store file", "data/store.db",
         [&](const TempFolder& f) {
             std::filesystem::create_directories(f.file("data"));
             savedStore(f, "data/store.db");
             ::chmod(f.file("data").c_str(), 0777);
             ::chmod(f.file("data/store.db").c_str(), 0444);
         },
         7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        ::chmod(folder.path().c_str(), 0755);  // reachable for the unprivileged thread
        c.make(folder);
        const std::string path = folder.file(c.file);
        // This stays empty for the two rows that start without a store file, and the comparison of
        // contents below is then skipped.
        const std::string before = folder.exists(c.file) ? folder.read(c.file) : "";

        Trace trace;
        EventLog log(trace);
        Store store(trace);
        withoutPrivileges([&] {
            EXPECT_FALSE(store.open(path)) << "the store lives in memory";
            EXPECT_EQ(store.getInt("saved"), c.saved) << "what was saved still reads back";
            store.setInt("scaleY", 88);
        });
        EXPECT_EQ(store.getInt("scaleY"), 88) << "writes hold for this run";
        auto errors = log.errors();
        // Both the open and the later write have happened by now, so the single error also shows
        // that writing to the store in memory adds no further complaint.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
        if (!before.empty()) {
            EXPECT_EQ(folder.read(c.file), before) << "the saved file is untouched";
        }
        // A file that merely cannot be written is not a broken one, so it must stay under its own
        // name.
        EXPECT_FALSE(folder.exists(std::string(c.file) + ".corrupt-1"));
        ::chmod(folder.file("data").c_str(), 0755);
    }
}

}  // namespace
