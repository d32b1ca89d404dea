#pragma once
// Keeps every event the trace reports, for tests and the runner to look at afterwards.
// A recorder must go before the context whose trace it listens to.
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "engine/trace/trace.h"

namespace engine {

class Recorder {
public:
    explicit Recorder(Trace& trace);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    std::vector<Event> events() const;                       // a copy, safe from any thread
    std::vector<Event> events(const std::string& ev) const;  // only those named `ev`
    size_t count(const std::string& ev) const;
    // The first event named `ev` whose field reads `value` (any field type, as text); null if none.
    // The pointer stays valid until clear().
    const Event* find(const std::string& ev, const std::string& field, const std::string& value) const;
    // One text per event named `ev`: the given field, or the first field when none is named.
    std::vector<std::string> texts(const std::string& ev, const std::string& field = "") const;
    void clear();

private:
    Trace& trace_;
    int id_ = 0;
    mutable std::mutex lock_;
    std::deque<Event> events_;  // a deque keeps found events in place while more arrive
};

}  // namespace engine
