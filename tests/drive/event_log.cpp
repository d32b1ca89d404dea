/*
 * Collects trace events by subscribing a callback that appends a copy of each one to a deque. The
 * callback and the readers take the same mutex, so events may arrive while another thread reads.
 * Readers scan from the oldest event and return copies or counts, except find(), which hands out a
 * pointer into the deque.
 */
#include "tests/drive/event_log.h"

namespace drive {

using engine::Event;

EventLog::EventLog(engine::Trace& trace) : trace_(trace) {
    id_ = trace_.subscribe([this](const Event& event) {
        std::lock_guard<std::mutex> guard(lock_);
        events_.push_back(event);
    });
}

// The callback holds this, so it is removed before the deque and the mutex are destroyed.
EventLog::~EventLog() { trace_.unsubscribe(id_); }

std::vector<Event> EventLog::events() const {
    std::lock_guard<std::mutex> guard(lock_);
    return std::vector<Event>(events_.begin(), events_.end());
}

std::vector<Event> EventLog::events(const std::string& ev) const {
    std::lock_guard<std::mutex> guard(lock_);
    std::vector<Event> named;
    for (const Event& e : events_)
        if (e.ev == ev) named.push_back(e);
    return named;
}

size_t EventLog::count(const std::string& ev) const {
    std::lock_guard<std::mutex> guard(lock_);
    size_t n = 0;
    for (const Event& e : events_)
        if (e.ev == ev) ++n;
    return n;
}

const Event* EventLog::find(const std::string& ev, const std::string& field, const std::string& value) const {
    std::lock_guard<std::mutex> guard(lock_);
    for (const Event& e : events_)
        if (e.ev == ev && e.find(field) && e.text(field) == value) return &e;
    return nullptr;
}

std::vector<std::string> EventLog::texts(const std::string& ev, const std::string& field) const {
    std::lock_guard<std::mutex> guard(lock_);
    std::vector<std::string> out;
    for (const Event& e : events_) {
        // An event without fields still adds an empty string when no field is named, so the result
        // lines up with count().
        if (e.ev != ev) continue;
        if (!field.empty())
            out.push_back(e.text(field));
        else
            out.push_back(e.fields.empty() ? std::string() : e.text(e.fields.front().key));
    }
    return out;
}

void EventLog::clear() {
    std::lock_guard<std::mutex> guard(lock_);
    events_.clear();
}

}  // namespace drive
