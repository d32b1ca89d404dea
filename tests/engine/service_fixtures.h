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
#include "tests/support/temp_folder.h"

namespace testing_support {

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
