#include "engine/store/store.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/trace/trace.h"

namespace engine {
namespace {

const char* const Schema =
    "CREATE TABLE IF NOT EXISTS store(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";

// The three value types, as they are named in the table and in the trace.
const char* const BoolType = "bool";
const char* const IntType = "int";
const char* const StringType = "string";

// How an attempt to open a store file ended.
enum class Opened {
    Ok,
    Broken,      // the file is not a store we can use: it is moved aside and a fresh one started
    Unwritable,  // the folder or the file cannot be written: this run keeps its values in memory
};

struct Attempt {
    Opened outcome = Opened::Ok;
    std::string why;
    sqlite3* db = nullptr;  // open on Ok; on Unwritable, a readable store to copy from (or null)
};

bool isCorruption(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string describe(sqlite3* db, int rc) {
    const char* message = db ? sqlite3_errmsg(db) : nullptr;
    return message && *message ? message : sqlite3_errstr(rc);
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
        a.outcome = outcome;
        a.why = why;
        return a;
    };
    if (rc != SQLITE_OK) {
        std::string why = describe(a.db, rc);
        sqlite3_close(a.db);
        a.db = nullptr;
        // An existing file that cannot even be read is as good as broken; a missing one that
        // cannot be made means the folder is not writable.
        return fail(exists ? Opened::Broken : Opened::Unwritable, why);
    }
    sqlite3_extended_result_codes(a.db, 1);
    sqlite3_busy_timeout(a.db, 5000);

    std::string check;
    rc = firstText(a.db, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK || check != "ok") {
        std::string why = rc != SQLITE_OK ? describe(a.db, rc) : "integrity check: " + check;
        // Only clear corruption moves a file aside; a busy or failing disk says nothing about it.
        bool broken = rc == SQLITE_OK || isCorruption(rc);
        sqlite3_close(a.db);
        a.db = nullptr;
        return fail(broken ? Opened::Broken : Opened::Unwritable, why);
    }
    std::string why;
    if (!hasOurShape(a.db, why)) {
        sqlite3_close(a.db);
        a.db = nullptr;
        return fail(Opened::Broken, why);
    }
    if (sqlite3_db_readonly(a.db, "main") == 1) return fail(Opened::Unwritable, "the file is read-only");

    // WAL with full syncs: a write that has returned is on disk, even if the process is killed.
    std::string mode;
    rc = firstText(a.db, "PRAGMA journal_mode=WAL", mode);
    if (rc == SQLITE_OK && mode != "wal") rc = SQLITE_CANTOPEN;
    if (rc == SQLITE_OK) rc = sqlite3_exec(a.db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(a.db, Schema, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(Opened::Unwritable, describe(a.db, rc));
    return a;
}

bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// Renames the file (and its write-ahead log, which may hold committed writes) to the first free
// "<file>.corrupt-N", so nothing saved is ever overwritten; "" when it cannot be moved.
std::string moveAside(const std::string& path, std::string& why) {
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path + ".corrupt-" + std::to_string(n);
        if (!exists(aside) && !exists(aside + "-wal")) break;
    }
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        why = std::strerror(errno);
        return "";
    }
    std::string wal = path + "-wal";
    if (exists(wal)) std::rename(wal.c_str(), (aside + "-wal").c_str());
    std::remove((path + "-shm").c_str());  // only an index of the log: rebuilt on demand
    return aside;
}

// A read-only view of a store file in a folder where not even SQLite's lock files can be made, to
// copy its values from. "immutable" skips locking; a log left by a killed run is not read.
sqlite3* openUnchanging(const std::string& path) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '?' || c == '#' || c == '%') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", unsigned(static_cast<unsigned char>(c)));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    uri += "?immutable=1";
    sqlite3* db = nullptr;
    std::string check, why;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK ||
        firstText(db, "PRAGMA quick_check", check) != SQLITE_OK || check != "ok" || !hasOurShape(db, why)) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

sqlite3* openMemory(sqlite3* copyFrom) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (copyFrom) {
        sqlite3_backup* backup = sqlite3_backup_init(db, "main", copyFrom, "main");
        if (backup) {
            sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
        }
    }
    sqlite3_exec(db, Schema, nullptr, nullptr, nullptr);
    return db;
}

}  // namespace

// One connection and its two prepared statements; used only with the store's lock held.
struct Store::Db {
    sqlite3* db = nullptr;
    sqlite3_stmt* read = nullptr;
    sqlite3_stmt* write = nullptr;
    bool writeFailed = false;  // the first failing write is reported, not every one after it

    explicit Db(sqlite3* handle) : db(handle) {
        sqlite3_prepare_v2(db, "SELECT type, value FROM store WHERE key = ?1", -1, &read, nullptr);
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO store(key, type, value) VALUES(?1, ?2, ?3)", -1, &write,
                           nullptr);
    }
    ~Db() {
        sqlite3_finalize(read);
        sqlite3_finalize(write);
        sqlite3_close(db);
    }
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    struct Row {
        std::string type;
        sqlite3_int64 number = 0;
        std::string text;
    };

    bool find(const std::string& key, Row& row) {
        if (!read) return false;
        sqlite3_bind_text(read, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        bool found = sqlite3_step(read) == SQLITE_ROW;
        if (found) {
            const unsigned char* type = sqlite3_column_text(read, 0);
            row.type = type ? reinterpret_cast<const char*>(type) : "";
            row.number = sqlite3_column_int64(read, 1);
            const unsigned char* text = sqlite3_column_text(read, 1);
            row.text.assign(text ? reinterpret_cast<const char*>(text) : "", size_t(sqlite3_column_bytes(read, 1)));
        }
        sqlite3_reset(read);
        sqlite3_clear_bindings(read);
        return found;
    }

    // An autocommit statement: when the step returns, the write is committed and synced.
    // Gives back the error line to report ("" when saved, or when a failure was already reported).
    std::string save(const std::string& key, const char* type, const sqlite3_int64* number, const std::string* text) {
        int rc = SQLITE_MISUSE;
        if (write) {
            sqlite3_bind_text(write, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(write, 2, type, -1, SQLITE_STATIC);
            if (number)
                sqlite3_bind_int64(write, 3, *number);
            else
                sqlite3_bind_text(write, 3, text->data(), int(text->size()), SQLITE_TRANSIENT);
            rc = sqlite3_step(write);
            sqlite3_reset(write);
            sqlite3_clear_bindings(write);
        }
        if (rc == SQLITE_DONE) {
            writeFailed = false;
            return "";
        }
        if (writeFailed) return "";
        writeFailed = true;
        return "store: could not save \"" + key + "\" (" + describe(db, rc) + ")";
    }
};

Store::Store(Trace& trace) : trace_(trace), db_(std::make_unique<Db>(openMemory(nullptr))) {}

Store::~Store() = default;

bool Store::open(const std::string& filePath) {
    // Errors are reported after the lock is let go, so a trace observer may read the store.
    std::string error;
    bool onDisk = false;
    {
        std::lock_guard<std::mutex> guard(lock_);
        db_.reset();
        path_ = filePath;
        Attempt a = attempt(filePath);
        if (a.outcome == Opened::Ok) {
            db_ = std::make_unique<Db>(a.db);
            return true;
        }
        const std::string problem = "store: " + filePath + " is not a usable store (" + a.why + ")";
        const std::string inMemory = "; settings are kept in memory for this run";
        if (a.outcome == Opened::Unwritable) {
            // Whatever could be read is carried over, so saved values still hold for this run.
            error = "store: cannot save to " + filePath + " (" + a.why + ")" + inMemory;
            struct stat st;
            if (!a.db && ::stat(filePath.c_str(), &st) == 0) a.db = openUnchanging(filePath);
            db_ = std::make_unique<Db>(openMemory(a.db));
            sqlite3_close(a.db);
        } else {
            std::string why;
            std::string aside = moveAside(filePath, why);
            Attempt fresh;
            if (!aside.empty()) fresh = attempt(filePath);
            if (aside.empty()) {
                error = problem + " and cannot be moved aside (" + why + ")" + inMemory;
            } else if (fresh.outcome == Opened::Ok) {
                error = problem + "; kept it as " + aside + " and started a fresh store";
                onDisk = true;
            } else {
                error = problem + "; kept it as " + aside + ", but a fresh store cannot be made there (" +
                        fresh.why + ")" + inMemory;
                sqlite3_close(fresh.db);
            }
            db_ = std::make_unique<Db>(onDisk ? fresh.db : openMemory(nullptr));
        }
    }
    trace_.error(error);
    return onDisk;
}

void Store::close() {
    std::lock_guard<std::mutex> guard(lock_);
    db_ = std::make_unique<Db>(openMemory(nullptr));
    path_.clear();
}

bool Store::getBool(const std::string& key, bool fallback) const {
    std::lock_guard<std::mutex> guard(lock_);
    Db::Row row;
    if (!db_->find(key, row) || (row.type != BoolType && row.type != IntType)) return fallback;
    return row.number != 0;
}

int Store::getInt(const std::string& key, int fallback) const {
    std::lock_guard<std::mutex> guard(lock_);
    Db::Row row;
    if (!db_->find(key, row) || (row.type != BoolType && row.type != IntType)) return fallback;
    return int(row.number);
}

std::string Store::getString(const std::string& key, const std::string& fallback) const {
    std::lock_guard<std::mutex> guard(lock_);
    Db::Row row;
    if (!db_->find(key, row) || row.type != StringType) return fallback;
    return row.text;
}

bool Store::has(const std::string& key) const {
    std::lock_guard<std::mutex> guard(lock_);
    Db::Row row;
    return db_->find(key, row);
}

// Each write is reported after the lock is let go (a trace observer may read the store).
void Store::setBool(const std::string& key, bool value) {
    std::string error;
    {
        std::lock_guard<std::mutex> guard(lock_);
        sqlite3_int64 number = value ? 1 : 0;
        error = db_->save(key, BoolType, &number, nullptr);
    }
    if (!error.empty()) trace_.error(error);
    trace_.report("store", {Field::str("key", key), Field::str("type", BoolType), Field::boolean("value", value)});
}

void Store::setInt(const std::string& key, int value) {
    std::string error;
    {
        std::lock_guard<std::mutex> guard(lock_);
        sqlite3_int64 number = value;
        error = db_->save(key, IntType, &number, nullptr);
    }
    if (!error.empty()) trace_.error(error);
    trace_.report("store", {Field::str("key", key), Field::str("type", IntType), Field::integ("value", value)});
}

void Store::setString(const std::string& key, const std::string& value) {
    std::string error;
    {
        std::lock_guard<std::mutex> guard(lock_);
        error = db_->save(key, StringType, nullptr, &value);
    }
    if (!error.empty()) trace_.error(error);
    trace_.report("store", {Field::str("key", key), Field::str("type", StringType), Field::str("value", value)});
}

}  // namespace engine
