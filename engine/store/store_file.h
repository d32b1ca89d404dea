#pragma once
// Opening a store file: checking it is a store we can use, moving a broken one aside, telling
// when its log lost committed changes, and reading what a folder we cannot write holds.
#include <sqlite3.h>

#include <string>

namespace engine::storefile {

// How an attempt to open a store file ended.
enum class Opened {
    Ok,
    Broken,      // the file is not a store we can use: it is moved aside and a fresh one started
    Unwritable,  // the folder or the file cannot be written: this run keeps its values in memory
};

struct Attempt {
    Opened outcome = Opened::Ok;
    std::string why;
    sqlite3* db = nullptr;  // open on Ok
};

Attempt attempt(const std::string& path);

// A second connection to a store `attempt` opened, for the thread that writes it.
sqlite3* openForWriting(const std::string& path, std::string& why);

// Renames the file (and its log) to the first free "<file>.corrupt-N"; "" when it cannot.
std::string moveAside(const std::string& path, std::string& why);

// Before SQLite opens the file: "" when its log is sound, else the one error line saying what is
// lost (the file and its log are copied aside first, so a person can still get at them).
std::string checkLog(const std::string& path);

// A store in memory, holding a copy of what the file and its committed log hold (when given and
// readable) or nothing.
sqlite3* openMemory(const std::string& copyOf = "");

// The connection's message for `rc`, or SQLite's text for it.
std::string describe(sqlite3* db, int rc);

// The schema every store has.
extern const char* const Schema;

}  // namespace engine::storefile
