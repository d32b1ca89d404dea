#include "engine/trace/trace.h"

#include "engine/core/log.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine {

Field Field::str(const std::string& k, const std::string& v) {
    Field f;
    f.type = Type::Text;
    f.key = k;
    f.text = v;
    return f;
}

Field Field::num(const std::string& k, double v) {
    Field f;
    f.type = Type::Number;
    f.key = k;
    f.number = v;
    return f;
}

Field Field::integ(const std::string& k, long long v) {
    Field f;
    f.type = Type::Integer;
    f.key = k;
    f.integer = v;
    return f;
}

Field Field::boolean(const std::string& k, bool v) {
    Field f;
    f.type = Type::Flag;
    f.key = k;
    f.flag = v;
    return f;
}

namespace {
// Shortest text that reads back as the same double.
std::string numberText(double v) {
    if (!std::isfinite(v)) return "null";
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

std::string valueText(const Field& f) {
    switch (f.type) {
        case Field::Type::Text: return f.text;
        case Field::Type::Number: return numberText(f.number);
        case Field::Type::Integer: return std::to_string(f.integer);
        case Field::Type::Flag: return f.flag ? "true" : "false";
    }
    return "";
}

// The length of the well-formed UTF-8 sequence at `p` (of `n` bytes left), 0 when there is none:
// no overlong forms, no surrogates, nothing beyond U+10FFFF.
size_t utf8Sequence(const unsigned char* p, size_t n) {
    const unsigned char c = p[0];
    size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
    if (c < 0xC2 || c > 0xF4 || n < length) return 0;
    for (size_t i = 1; i < length; ++i)
        if ((p[i] & 0xC0) != 0x80) return 0;
    const unsigned char second = p[1];
    if ((c == 0xE0 && second < 0xA0) || (c == 0xED && second > 0x9F) || (c == 0xF0 && second < 0x90) ||
        (c == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

// A JSON string of `s`. Text from files and the host may hold bytes that are not UTF-8; each such
// byte is written as the four characters \xNN, so every line stays valid UTF-8 JSON.
void appendQuoted(std::string& out, const std::string& s) {
    out += '"';
    const auto* bytes = reinterpret_cast<const unsigned char*>(s.data());
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = bytes[i];
        if (c >= 0x80) {
            const size_t length = utf8Sequence(bytes + i, s.size() - i);
            if (length == 0) {
                char buffer[16];   // a JSON backslash, then xNN
                std::snprintf(buffer, sizeof buffer, "\\\\x%02x", static_cast<unsigned>(c));
                out += buffer;
            } else {
                out.append(s, i, length);
                i += length - 1;
            }
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                    out += buffer;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}
}  // namespace

const Field* Event::find(const std::string& key) const {
    for (const Field& f : fields)
        if (f.key == key) return &f;
    return nullptr;
}

std::string Event::text(const std::string& key) const {
    const Field* f = find(key);
    return f ? valueText(*f) : std::string();
}

std::string Event::json() const {
    char clock[48];
    std::snprintf(clock, sizeof clock, "{\"t\":%.3f,\"ev\":", t);
    std::string out = clock;
    appendQuoted(out, ev);
    for (const Field& f : fields) {
        out += ',';
        appendQuoted(out, f.key);
        out += ':';
        if (f.type == Field::Type::Text)
            appendQuoted(out, f.text);
        else
            out += valueText(f);
    }
    out += '}';
    return out;
}

int Trace::subscribe(Observer observer) {
    std::lock_guard<std::mutex> guard(lock_);
    int id = nextId_++;
    observers_.emplace_back(id, std::move(observer));
    return id;
}

void Trace::unsubscribe(int id) {
    std::lock_guard<std::mutex> guard(lock_);
    for (auto it = observers_.begin(); it != observers_.end(); ++it)
        if (it->first == id) {
            observers_.erase(it);
            return;
        }
}

void Trace::report(const std::string& ev, std::vector<Field> fields) {
    Event event;
    event.ev = ev;
    event.fields = std::move(fields);
    std::unique_lock<std::mutex> guard(lock_);
    event.t = clock_ ? clock_() : 0;
    queue_.push_back(std::move(event));
    // An observer that reports, or a second thread, queues behind the events being delivered.
    if (delivering_) return;
    delivering_ = true;
    while (!queue_.empty()) {
        Event next = std::move(queue_.front());
        queue_.pop_front();
        auto observers = observers_;
        guard.unlock();
        for (auto& entry : observers) entry.second(next);
        guard.lock();
    }
    delivering_ = false;
}

// An error quotes names that come from files and the host (a layout's member, a picture's name);
// a line break among them would split the one line, so control characters are written escaped.
void Trace::error(const std::string& text) {
    std::string line;
    for (unsigned char c : text) {
        if (c == '\n') {
            line += "\\n";
        } else if (c < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            line += escaped;
        } else {
            line += static_cast<char>(c);
        }
    }
    if (!silent_) logLine(line);
    report("error", {Field::str("text", line)});
}

}  // namespace engine
