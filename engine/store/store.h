#pragma once
// The persistent key-value store: flat string keys holding a boolean, an integer or a string.
//
// Backed by SQLite in the app's writable folder; every write is committed before it returns, so it
// survives the process being killed. Safe to use from two threads at once (the host layer writes
// from its own thread while screens read on the engine thread). A file that cannot be opened as a
// store is moved aside (renamed with a ".corrupt-N" suffix) with one error line, and a fresh store
// is started in its place; if even that fails the store lives in memory for this run.
#include <memory>
#include <mutex>
#include <string>

namespace engine {

class Trace;

class Store {
public:
    explicit Store(Trace& trace);
    ~Store();
    bool open(const std::string& filePath);   // false when it fell back to memory
    void close();
    const std::string& path() const { return path_; }

    bool getBool(const std::string& key, bool fallback = false) const;
    int getInt(const std::string& key, int fallback = 0) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    bool has(const std::string& key) const;

    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);

private:
    struct Db;
    Trace& trace_;
    std::string path_;
    mutable std::mutex lock_;
    std::unique_ptr<Db> db_;
};

}  // namespace engine
