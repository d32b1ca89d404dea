#pragma once
// The persistent key-value store: flat string keys holding a boolean, an integer or a string.
//
// Backed by SQLite in the app's writable folder. A write holds in memory at once (every later
// read sees it) and goes to the file on the store's own writer thread; the write waits for its
// commit at most a fraction of a frame, so a disk that is slow, full or locked by another process
// never holds the engine thread. Whether a write is in the file when it returns shows in its
// trace event ("saved"); a write of the value the file already holds is saved as it stands, with
// no commit. One that is not saved stays in memory and is committed as soon as the file
// takes writes again ("store-saved" reports it). A write reported saved survives the process
// being killed. Each failure is reported once per key and reason.
//
// Safe to use from two threads at once (the host layer writes from its own thread while screens
// read on the engine thread), and with another process on the same file. A file that cannot be
// opened as a store is moved aside (renamed with a ".corrupt-N" suffix) with one error line, and
// a fresh store is started in its place; if even that fails the store lives in memory for this
// run, holding what the file held.
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

class Trace;
struct Field;

class Store {
public:
    explicit Store(Trace& trace);
    ~Store();
    bool open(const std::string& filePath);   // false when it fell back to memory
    // The error lines of the last open (a host that starts listening to the trace later shows them).
    std::vector<std::string> openErrors() const;
    void close();                             // one last try to save what is held, then memory
    const std::string& path() const { return path_; }

    bool getBool(const std::string& key, bool fallback = false) const;
    int getInt(const std::string& key, int fallback = 0) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    bool has(const std::string& key) const;

    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);

    // Waits until every write made so far is in the file, for at most `seconds`; false when some
    // are still held in memory only (always, for a store in memory).
    bool waitUntilSaved(double seconds);

    struct Value {
        const char* type = nullptr;   // "bool", "int" or "string"
        int64_t number = 0;
        std::string text;
    };

private:
    struct Db;
    void write(const std::string& key, Value value, Field shown);
    bool read(const std::string& key, Value& value) const;
    bool fileHolds(const std::string& key, const Value& value) const;   // under lock_
    void writerLoop();

    Trace& trace_;
    std::string path_;
    std::vector<std::string> openErrors_;   // under lock_
    mutable std::mutex lock_;
    std::unique_ptr<Db> db_;     // reads; a store in memory writes here too

    // The writer thread and what it shares with the writing threads, under lock_.
    std::unique_ptr<Db> writerDb_;
    std::thread writer_;       // started and joined by the owner's open and close
    bool writing_ = false;     // the writer runs: writes go through held_ to the file
    std::condition_variable changed_;  // a write is waiting, an attempt ended, or closing began
    mutable std::map<std::string, Value> known_;   // the last value written or read of each key
    std::map<std::string, uint64_t> held_;         // keys whose newest write is not in the file yet
    uint64_t issued_ = 0;      // writes made
    uint64_t attempted_ = 0;   // every write up to this one has had a commit attempt
    uint64_t saved_ = 0;       // every write up to this one is in the file
    bool failing_ = false;     // the last attempt failed: writes stop waiting until one succeeds
    bool closing_ = false;
    bool owedNotice_ = false;  // a write returned unsaved: its later commit is reported
    std::set<std::pair<std::string, std::string>> reported_;   // (key, reason) failures said
};

}  // namespace engine
