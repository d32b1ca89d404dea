#pragma once
// Writes every trace event as one JSON line ({"t":..,"ev":..,...}), in the order they happen, to a
// file or to standard output. It also counts the error events, so a walkthrough can fail on them.
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
class Trace;
}

namespace desktop {

class TraceWriter {
public:
    explicit TraceWriter(engine::Trace& trace);   // counts errors; writes nothing until opened
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // "-" is standard output; a file is made (with its folders) or emptied. False with the reason.
    bool open(const std::string& path, std::string& why);
    void close();
    int errors() const;                       // error events so far
    std::string error(int index) const;       // the text of one of them

private:
    engine::Trace& trace_;
    int subscription_ = 0;
    FILE* file_ = nullptr;
    bool ownsFile_ = false;
    mutable std::mutex lock_;                 // errors_ is read from the engine thread
    std::vector<std::string> errors_;
};

}  // namespace desktop
