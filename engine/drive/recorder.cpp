/*
 * Collects a copy of each trace event from construction to destruction. The subscriber callback
 * appends under the same lock that the queries hold while they scan, so events may arrive on one
 * thread while another reads. Queries go through the events in order of arrival.
 */
#include "engine/drive/recorder.h"

namespace engine {

Recorder::Recorder(Trace& trace) : trace_(trace) {
    id_ = trace_.subscribe([this](const Event& event) {
        std::lock_guard<std::mutex> guard(lock_);
        events_.push_back(event);
    });
}

// Unsubscribing comes before the members are destroyed, because the callback captures this and
// uses both the lock and the deque.
Recorder::~Recorder() { trace_.unsubscribe(id_); }

std::vector<Event> Recorder::events() const {
    std::lock_guard<std::mutex> guard(lock_);
    return std::vector<Event>(events_.begin(), events_.end());
}

std::vector<Event> Recorder::events(const std::string& ev) const {
    std::lock_guard<std::mutex> guard(lock_);
    std::vector<Event> named;
    for (const Event& e : events_)
        if (e.ev == ev) named.push_back(e);
    return named;
}

size_t Recorder::count(const std::string& ev) const {
    std::lock_guard<std::mutex> guard(lock_);
    size_t n = 0;
    for (const Event& e : events_)
        if (e.ev == ev) ++n;
    return n;
}

// An event without the field is no match, even when the value sought is empty. The lock is
// released on return, so the caller reads the event without it.
const Event* Recorder::find(const std::string& ev, const std::string& field, const std::string& value) const {
    std::lock_guard<std::mutex> guard(lock_);
    for (const Event& e : events_)
        if (e.ev == ev && e.find(field) && e.text(field) == value) return &e;
    return nullptr;
}

std::vector<std::string> Recorder::texts(const std::string& ev, const std::string& field) const {
    std::lock_guard<std::mutex> guard(lock_);
    std::vector<std::string> out;
    for (const Event& e : events_) {
        if (e.ev != ev) continue;
        if (!field.empty())
            out.push_back(e.text(field));
        else
            out.push_back(e.fields.empty() ? std::string() : e.text(e.fields.front().key));
    }
    return out;
}

void Recorder::clear() {
    std::lock_guard<std::mutex> guard(lock_);
    events_.clear();
}

}  // namespace engine
