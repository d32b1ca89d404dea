#pragma once
// The event sink: everything a player or the host could notice, reported once where it happens.
//
// Each event has a name ("scene", "store", "effect", ...) and ordered fields. Observers (the
// runner's trace writer, tests) subscribe; reporting is safe from any thread and events reach
// observers in the order they were reported. `error` also writes the line to standard error unless
// errors are silenced (tests that provoke them).
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

struct Field {
    enum class Type { Text, Number, Integer, Flag } type = Type::Text;
    std::string key;
    std::string text;
    double number = 0;
    long long integer = 0;
    bool flag = false;
    static Field str(const std::string& k, const std::string& v);
    static Field num(const std::string& k, double v);
    static Field integ(const std::string& k, long long v);
    static Field boolean(const std::string& k, bool v);
};

struct Event {
    double t = 0;                 // game seconds when reported
    std::string ev;
    std::vector<Field> fields;
    const Field* find(const std::string& key) const;
    std::string text(const std::string& key) const;   // "" when absent
    std::string json() const;     // {"t":1.234,"ev":"...",...} compact, one line
};

class Trace {
public:
    using Observer = std::function<void(const Event&)>;
    int subscribe(Observer observer);
    void unsubscribe(int id);   // an event already being delivered by another thread may still arrive
    void report(const std::string& ev, std::vector<Field> fields = {});
    void error(const std::string& line);      // one clear line; event "error" with field "text"
    void setSilent(bool on) { silent_ = on; } // keep errors off standard error
    bool silent() const { return silent_; }
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }

private:
    std::mutex lock_;
    std::vector<std::pair<int, Observer>> observers_;
    std::deque<Event> queue_;   // reported but not yet delivered
    bool delivering_ = false;   // one thread at a time passes events on, in order
    int nextId_ = 1;
    bool silent_ = false;
    std::function<double()> clock_;
};

}  // namespace engine
