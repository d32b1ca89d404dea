#pragma once
// Keeps every event the trace reports, for tests, benchmarks and fuzzers to look at afterwards.
// A log must go before the context whose trace it listens to.
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "engine/trace/trace.h"

namespace drive {

class EventLog {
public:
    explicit EventLog(engine::Trace& trace);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    std::vector<engine::Event> events() const;                       // a copy, safe from any thread
    std::vector<engine::Event> events(const std::string& ev) const;  // only those named `ev`
    size_t count(const std::string& ev) const;
    // The first event named `ev` whose field reads `value` (any field type, as text); null if none.
    // The pointer stays valid until clear().
    const engine::Event* find(const std::string& ev, const std::string& field, const std::string& value) const;
    // One text per event named `ev`: the given field, or the first field when none is named.
    std::vector<std::string> texts(const std::string& ev, const std::string& field = "") const;
    void clear();

private:
    engine::Trace& trace_;
    int id_ = 0;
    mutable std::mutex lock_;
    std::deque<engine::Event> events_;  // a deque keeps found events in place while more arrive
};

}  // namespace drive
