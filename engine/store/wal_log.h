#pragma once
// Reading a store's write-ahead log on our own, beside SQLite: to tell when SQLite would drop
// committed changes without a word (a damaged log header or frame), and to read the committed
// log of a folder where SQLite cannot make its index file.
#include <cstdint>
#include <string>

namespace engine::wal {

struct Reading {
    uint32_t pageSize = 0;       // 0: no log, or none that can be read at all
    size_t readableFrames = 0;   // the frames SQLite itself reads: up to its last sound commit
    uint32_t readablePages = 0;  // the database's size in pages after that commit (0: no commit)
    int unreadableCommits = 0;   // commits further on that are intact but that SQLite will not read
    bool changesLost = false;    // those commits hold pages the readable state does not have
};

// `log` and `database` are the bytes of the "-wal" file and of the database file.
Reading read(const std::string& log, const std::string& database);

// The database as SQLite would see it with its log: the readable frames written over its pages.
std::string committedImage(const std::string& log, const std::string& database, const Reading& reading);

}  // namespace engine::wal
