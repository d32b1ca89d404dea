#include "engine/store/store_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/store/wal_log.h"

namespace engine::storefile {

const char* const Schema =
    "CREATE TABLE IF NOT EXISTS store(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";

namespace {

// A write waits this long for another process's lock; the store's writer thread retries after.
const int WriterBusyMillis = 1000;
// Opening and reading wait this long, no more: a read happens on the engine thread.
const int OpenBusyMillis = 5000;
const int ReadBusyMillis = 20;

bool isCorruption(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs `sql` and hands back the first column of the first row ("" when there is none).
int firstText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        const unsigned char* text = rc == SQLITE_ROW ? sqlite3_column_text(stmt, 0) : nullptr;
        out = text ? reinterpret_cast<const char*>(text) : "";
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

// An empty database is a fresh store; anything else must hold our table with its three columns.
bool hasOurShape(sqlite3* db, std::string& why) {
    std::string tables, columns;
    firstText(db, "SELECT group_concat(name) FROM sqlite_master WHERE type='table'", tables);
    if (tables.empty()) return true;
    firstText(db, "SELECT group_concat(name) FROM pragma_table_info('store')", columns);
    if (columns == "key,type,value") return true;
    why = columns.empty() ? "it holds other tables (" + tables + ")" : "its table has other columns (" + columns + ")";
    return false;
}

bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

bool readWhole(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    bytes = all.str();
    return !in.bad();
}

// The first "<file>.corrupt-N" that is free, with its log's name free too.
std::string freeAsideName(const std::string& path) {
    for (int n = 1;; ++n) {
        std::string aside = path + ".corrupt-" + std::to_string(n);
        if (!exists(aside) && !exists(aside + "-wal")) return aside;
    }
}

bool writeWhole(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    return bool(out);
}

}  // namespace

std::string describe(sqlite3* db, int rc) {
    const char* message = db ? sqlite3_errmsg(db) : nullptr;
    return message && *message ? message : sqlite3_errstr(rc);
}

Attempt attempt(const std::string& path) {
    Attempt a;
    struct stat st;
    bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        a.outcome = Opened::Broken;
        a.why = S_ISDIR(st.st_mode) ? "a folder is in its place" : "it is not a regular file";
        return a;
    }
    int rc = sqlite3_open_v2(path.c_str(), &a.db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    auto fail = [&](Opened outcome, const std::string& why) {
        sqlite3_close(a.db);
        a.db = nullptr;
        a.outcome = outcome;
        a.why = why;
        return a;
    };
    if (rc != SQLITE_OK) {
        // An existing file that cannot even be read is as good as broken; a missing one that
        // cannot be made means the folder is not writable.
        return fail(exists ? Opened::Broken : Opened::Unwritable, describe(a.db, rc));
    }
    sqlite3_extended_result_codes(a.db, 1);
    sqlite3_busy_timeout(a.db, OpenBusyMillis);

    std::string check;
    rc = firstText(a.db, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK || check != "ok") {
        std::string why = rc != SQLITE_OK ? describe(a.db, rc) : "integrity check: " + check;
        // Only clear corruption moves a file aside; a busy or failing disk says nothing about it.
        bool broken = rc == SQLITE_OK || isCorruption(rc);
        return fail(broken ? Opened::Broken : Opened::Unwritable, why);
    }
    std::string why;
    if (!hasOurShape(a.db, why)) return fail(Opened::Broken, why);
    if (sqlite3_db_readonly(a.db, "main") == 1) return fail(Opened::Unwritable, "the file is read-only");

    // WAL with full syncs: a write that was committed is on disk, even if the process is killed.
    std::string mode;
    rc = firstText(a.db, "PRAGMA journal_mode=WAL", mode);
    if (rc == SQLITE_OK && mode != "wal") rc = SQLITE_CANTOPEN;
    if (rc == SQLITE_OK) rc = sqlite3_exec(a.db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(a.db, Schema, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(Opened::Unwritable, describe(a.db, rc));
    sqlite3_busy_timeout(a.db, ReadBusyMillis);
    return a;
}

sqlite3* openForWriting(const std::string& path, std::string& why) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, WriterBusyMillis);
        rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        why = describe(db, rc);
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

// Nothing saved is ever overwritten: the file goes to a free name, with its log, which may hold
// committed writes.
std::string moveAside(const std::string& path, std::string& why) {
    const std::string aside = freeAsideName(path);
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        why = std::strerror(errno);
        return "";
    }
    std::string wal = path + "-wal";
    if (exists(wal)) std::rename(wal.c_str(), (aside + "-wal").c_str());
    std::remove((path + "-shm").c_str());  // only an index of the log: rebuilt on demand
    return aside;
}

std::string checkLog(const std::string& path) {
    std::string log, database;
    if (!readWhole(path + "-wal", log) || log.empty() || !readWhole(path, database)) return "";
    const wal::Reading reading = wal::read(log, database);
    if (!reading.changesLost) return "";
    std::string line = "store: " + path + " opens with less than it last saved (its write-ahead log is damaged: " +
                       std::to_string(reading.unreadableCommits) + " saved change" +
                       (reading.unreadableCommits == 1 ? "" : "s") + " cannot be read)";
    // SQLite will write its next changes over the unreadable ones: keep a copy of both files.
    const std::string aside = freeAsideName(path);
    if (writeWhole(aside, database) && writeWhole(aside + "-wal", log)) return line + "; kept a copy as " + aside;
    std::remove(aside.c_str());
    std::remove((aside + "-wal").c_str());
    return line + "; no copy could be kept";
}

sqlite3* openMemory(const std::string& copyOf) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    std::string database, log;
    // SQLite cannot read a log where it cannot make the log's index, so the committed frames
    // are read here and the copy is made of the file as SQLite would see it.
    if (!copyOf.empty() && readWhole(copyOf, database) && !database.empty()) {
        if (readWhole(copyOf + "-wal", log) && !log.empty()) database = wal::committedImage(log, database, wal::read(log, database));
        sqlite3* copy = nullptr;
        sqlite3_open_v2(":memory:", &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
        const auto size = sqlite3_int64(database.size());
        auto* bytes = static_cast<unsigned char*>(sqlite3_malloc64(sqlite3_uint64(size)));
        std::string check, why;
        if (bytes) {
            std::memcpy(bytes, database.data(), database.size());
            // A log's header in the copied file would send SQLite looking for a log: none here.
            if (size > 19 && bytes[18] == 2) bytes[18] = bytes[19] = 1;
        }
        if (bytes &&
            sqlite3_deserialize(copy, "main", bytes, size, size,
                                SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) == SQLITE_OK &&
            firstText(copy, "PRAGMA quick_check", check) == SQLITE_OK && check == "ok" && hasOurShape(copy, why)) {
            sqlite3_backup* backup = sqlite3_backup_init(db, "main", copy, "main");
            if (backup) {
                sqlite3_backup_step(backup, -1);
                sqlite3_backup_finish(backup);
            }
        }
        sqlite3_close(copy);
    }
    sqlite3_exec(db, Schema, nullptr, nullptr, nullptr);
    return db;
}

}  // namespace engine::storefile
