#pragma once
// Fixtures for the engine service tests: a real temporary folder, and a log of trace events.
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/trace/trace.h"

namespace testing_support {

// A fresh folder for one test, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bf-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern + "/" : "";
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }   // ends with '/'
    std::string file(const std::string& name) const { return path_ + name; }
    void write(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories(std::filesystem::path(file(name)).parent_path());
        std::ofstream(file(name), std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

private:
    std::string path_;
};

// Every event reported while it lives, from any thread; errors kept off standard error.
class EventLog {
public:
    explicit EventLog(engine::Trace& trace) : trace_(trace) {
        trace_.setSilent(true);
        id_ = trace_.subscribe([this](const engine::Event& e) {
            std::lock_guard<std::mutex> guard(lock_);
            events_.push_back(e);
        });
    }
    ~EventLog() { trace_.unsubscribe(id_); }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    std::vector<engine::Event> all() const {
        std::lock_guard<std::mutex> guard(lock_);
        return events_;
    }
    std::vector<engine::Event> named(const std::string& ev) const {
        std::lock_guard<std::mutex> guard(lock_);
        std::vector<engine::Event> out;
        for (const engine::Event& e : events_)
            if (e.ev == ev) out.push_back(e);
        return out;
    }
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const engine::Event& e : named("error")) out.push_back(e.text("text"));
        return out;
    }
    void clear() {
        std::lock_guard<std::mutex> guard(lock_);
        events_.clear();
    }

private:
    engine::Trace& trace_;
    int id_ = 0;
    mutable std::mutex lock_;
    std::vector<engine::Event> events_;
};

}  // namespace testing_support
