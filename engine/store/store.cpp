#include "engine/store/store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <vector>

#include "engine/store/store_file.h"
#include "engine/trace/trace.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// The three value types, as they are named in the table and in the trace.
const char* const BoolType = "bool";
const char* const IntType = "int";
const char* const StringType = "string";

// A write waits for its commit this long at most: well inside one frame at 30 frames a second.
const auto SaveWait = std::chrono::milliseconds(20);
// After a failed commit the writer tries again, sooner at first.
const auto FirstRetry = std::chrono::milliseconds(50);
const auto LastRetry = std::chrono::milliseconds(1000);

}  // namespace

// One connection and its prepared statements.
struct Store::Db {
    sqlite3* db = nullptr;
    sqlite3_stmt* read = nullptr;
    sqlite3_stmt* write = nullptr;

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

    // SQLITE_ROW with `value` filled, SQLITE_DONE when there is no such key, or the error.
    int find(const std::string& key, Value& value) {
        if (!read) return SQLITE_MISUSE;
        sqlite3_bind_text(read, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        int rc = sqlite3_step(read);
        if (rc == SQLITE_ROW) {
            const unsigned char* type = sqlite3_column_text(read, 0);
            const std::string name = type ? reinterpret_cast<const char*>(type) : "";
            value.type = name == BoolType ? BoolType : name == IntType ? IntType : name == StringType ? StringType : "";
            value.number = sqlite3_column_int64(read, 1);
            const unsigned char* text = sqlite3_column_text(read, 1);
            value.text.assign(text ? reinterpret_cast<const char*>(text) : "", size_t(sqlite3_column_bytes(read, 1)));
        }
        sqlite3_reset(read);
        sqlite3_clear_bindings(read);
        return rc;
    }

    int put(const std::string& key, const Value& value) {
        if (!write) return SQLITE_MISUSE;
        sqlite3_bind_text(write, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(write, 2, value.type, -1, SQLITE_STATIC);
        if (value.type == StringType)
            sqlite3_bind_text(write, 3, value.text.data(), int(value.text.size()), SQLITE_TRANSIENT);
        else
            sqlite3_bind_int64(write, 3, value.number);
        int rc = sqlite3_step(write);
        sqlite3_reset(write);
        sqlite3_clear_bindings(write);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    // Every value of the batch in one transaction: all of them are in the file, or none.
    int commit(const std::vector<std::pair<std::string, Value>>& batch) {
        int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (size_t i = 0; rc == SQLITE_OK && i < batch.size(); ++i) rc = put(batch[i].first, batch[i].second);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return rc;
    }
};

Store::Store(Trace& trace) : trace_(trace), db_(std::make_unique<Db>(storefile::openMemory())) {}

Store::~Store() { close(); }

bool Store::open(const std::string& filePath) {
    close();
    // Errors are reported after the lock is let go, so a trace observer may read the store.
    std::vector<std::string> errors;
    bool onDisk = false;
    {
        std::lock_guard<std::mutex> guard(lock_);
        db_.reset();
        path_ = filePath;
        if (std::string lost = storefile::checkLog(filePath); !lost.empty()) errors.push_back(lost);
        storefile::Attempt a = storefile::attempt(filePath);
        std::string why;
        const std::string inMemory = "; settings are kept in memory for this run";
        if (a.outcome == storefile::Opened::Ok) {
            onDisk = true;
        } else if (a.outcome == storefile::Opened::Unwritable) {
            // Whatever could be read is carried over, so saved values still hold for this run.
            errors.push_back("store: cannot save to " + filePath + " (" + a.why + ")" + inMemory);
            struct stat st;
            db_ = std::make_unique<Db>(storefile::openMemory(::stat(filePath.c_str(), &st) == 0 ? filePath : ""));
        } else {
            const std::string problem = "store: " + filePath + " is not a usable store (" + a.why + ")";
            std::string aside = storefile::moveAside(filePath, why);
            storefile::Attempt fresh;
            if (!aside.empty()) fresh = storefile::attempt(filePath);
            if (aside.empty()) {
                errors.push_back(problem + " and cannot be moved aside (" + why + ")" + inMemory);
            } else if (fresh.outcome == storefile::Opened::Ok) {
                errors.push_back(problem + "; kept it as " + aside + " and started a fresh store");
                onDisk = true;
                a = fresh;
            } else {
                errors.push_back(problem + "; kept it as " + aside + ", but a fresh store cannot be made there (" +
                                 fresh.why + ")" + inMemory);
            }
            if (!onDisk) db_ = std::make_unique<Db>(storefile::openMemory());
        }
        sqlite3* writer = onDisk ? storefile::openForWriting(filePath, why) : nullptr;
        if (onDisk && !writer) {
            errors.push_back("store: cannot save to " + filePath + " (" + why + ")" + inMemory);
            sqlite3_close(a.db);
            db_ = std::make_unique<Db>(storefile::openMemory(filePath));
            onDisk = false;
        }
        if (onDisk) {
            db_ = std::make_unique<Db>(a.db);
            writerDb_ = std::make_unique<Db>(writer);
            writing_ = true;
            writer_ = std::thread([this] { writerLoop(); });
        }
    }
    {
        std::lock_guard<std::mutex> guard(lock_);
        openErrors_ = errors;
    }
    for (const std::string& line : errors) trace_.error(line);
    return onDisk;
}

std::vector<std::string> Store::openErrors() const {
    std::lock_guard<std::mutex> guard(lock_);
    return openErrors_;
}

void Store::close() {
    std::vector<std::string> errors;
    {
        std::unique_lock<std::mutex> lock(lock_);
        if (writing_) {
            closing_ = true;
            changed_.notify_all();
            lock.unlock();
            writer_.join();   // after one last attempt at whatever is held
            lock.lock();
            writing_ = false;
            if (!held_.empty()) {
                errors.push_back("store: " + std::to_string(held_.size()) + " value" + (held_.size() == 1 ? "" : "s") +
                                 " could not be saved to " + path_ + " before it closed");
            }
        }
        writerDb_.reset();
        db_ = std::make_unique<Db>(storefile::openMemory());
        known_.clear();
        held_.clear();
        reported_.clear();
        issued_ = attempted_ = saved_ = 0;
        failing_ = closing_ = owedNotice_ = false;
        path_.clear();
    }
    for (const std::string& line : errors) trace_.error(line);
}

// What is held in memory is what the file will hold; otherwise the file says (another process
// may have written it), and if it cannot be read just now, the last value this store knew.
bool Store::read(const std::string& key, Value& value) const {
    std::lock_guard<std::mutex> guard(lock_);
    if (!writing_) return db_->find(key, value) == SQLITE_ROW;
    auto known = known_.find(key);
    if (held_.count(key)) {
        value = known->second;
        return true;
    }
    const int rc = db_->find(key, value);
    if (rc == SQLITE_ROW) {
        known_[key] = value;
        return true;
    }
    if (rc == SQLITE_DONE || known == known_.end()) return false;
    value = known->second;
    return true;
}

// Read afresh from the file, which another process may have written since.
bool Store::fileHolds(const std::string& key, const Value& value) const {
    Value stored;
    if (db_->find(key, stored) != SQLITE_ROW || stored.type != value.type) return false;
    return value.type == StringType ? stored.text == value.text : stored.number == value.number;
}

bool Store::getBool(const std::string& key, bool fallback) const {
    Value value;
    if (!read(key, value) || (value.type != BoolType && value.type != IntType)) return fallback;
    return value.number != 0;
}

int Store::getInt(const std::string& key, int fallback) const {
    Value value;
    if (!read(key, value) || (value.type != BoolType && value.type != IntType)) return fallback;
    return int(value.number);
}

std::string Store::getString(const std::string& key, const std::string& fallback) const {
    Value value;
    if (!read(key, value) || value.type != StringType) return fallback;
    return value.text;
}

bool Store::has(const std::string& key) const {
    Value value;
    return read(key, value);
}

void Store::setBool(const std::string& key, bool value) {
    write(key, {BoolType, value ? 1 : 0, ""}, Field::boolean("value", value));
}

void Store::setInt(const std::string& key, int value) {
    write(key, {IntType, value, ""}, Field::integ("value", value));
}

void Store::setString(const std::string& key, const std::string& value) {
    write(key, {StringType, 0, value}, Field::str("value", value));
}

// The write is reported after the lock is let go (a trace observer may read the store).
void Store::write(const std::string& key, Value value, Field shown) {
    const char* type = value.type;
    bool saved = false;
    {
        std::unique_lock<std::mutex> lock(lock_);
        if (!writing_) {
            db_->put(key, value);
        } else if (!held_.count(key) && fileHolds(key, value)) {
            // A launch writes most of its keys with the values they already have: the file holds
            // this one as it stands, so it is saved without a commit (and without its disk sync).
            known_[key] = std::move(value);
            saved = true;
        } else {
            const uint64_t mine = ++issued_;
            known_[key] = std::move(value);
            held_[key] = mine;
            changed_.notify_all();
            // While the file refuses writes nobody waits: the writer keeps trying on its own.
            if (!failing_) changed_.wait_for(lock, SaveWait, [&] { return attempted_ >= mine; });
            saved = saved_ >= mine;
            if (!saved) owedNotice_ = true;
        }
    }
    trace_.report("store", {Field::str("key", key), Field::str("type", type), std::move(shown),
                            Field::boolean("saved", saved)});
}

bool Store::waitUntilSaved(double seconds) {
    std::unique_lock<std::mutex> lock(lock_);
    if (!writing_) return false;
    const uint64_t target = issued_;
    return changed_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return saved_ >= target; });
}

// Commits everything held, as one transaction, whenever there is something; after a failure it
// waits a little longer each time before it tries again. Closing makes one last attempt at once.
void Store::writerLoop() {
    std::unique_lock<std::mutex> lock(lock_);
    auto retry = FirstRetry;
    Clock::time_point nextTry = Clock::now();
    for (;;) {
        auto ready = [&] { return closing_ || (!held_.empty() && (!failing_ || Clock::now() >= nextTry)); };
        if (failing_)
            changed_.wait_until(lock, nextTry, ready);
        else
            changed_.wait(lock, ready);
        if (!ready()) continue;
        const bool last = closing_;
        if (held_.empty()) break;

        std::vector<std::pair<std::string, Value>> batch;
        std::vector<uint64_t> versions;
        for (const auto& [key, version] : held_) {
            batch.emplace_back(key, known_[key]);
            versions.push_back(version);
        }
        const uint64_t through = issued_;
        lock.unlock();
        const int rc = writerDb_->commit(batch);
        const std::string reason = rc == SQLITE_OK ? "" : storefile::describe(writerDb_->db, rc);
        lock.lock();

        std::vector<std::string> errors;
        size_t caughtUp = 0;
        if (rc == SQLITE_OK) {
            for (size_t i = 0; i < batch.size(); ++i) {
                auto held = held_.find(batch[i].first);
                if (held != held_.end() && held->second == versions[i]) held_.erase(held);
                reported_.erase(reported_.lower_bound({batch[i].first, ""}),
                                reported_.lower_bound({batch[i].first + '\0', ""}));
            }
            if (owedNotice_ && held_.empty()) {
                caughtUp = batch.size();
                owedNotice_ = false;
            }
            failing_ = false;
            retry = FirstRetry;
        } else {
            for (const auto& entry : batch)
                if (reported_.insert({entry.first, reason}).second)
                    errors.push_back("store: could not save \"" + entry.first + "\" (" + reason + ")");
            failing_ = true;
            nextTry = Clock::now() + retry;
            retry = std::min(retry * 2, LastRetry);
        }
        // Reported before the waiting writes go on and before a wait until saved ends, so their
        // error, or the notice that what was held is saved, comes first in the trace.
        lock.unlock();
        for (const std::string& line : errors) trace_.error(line);
        if (caughtUp) trace_.report("store-saved", {Field::integ("keys", int64_t(caughtUp))});
        lock.lock();
        if (rc == SQLITE_OK) saved_ = through;
        attempted_ = through;
        changed_.notify_all();
        if (last) break;
    }
}

}  // namespace engine
