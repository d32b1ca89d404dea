#pragma once
// What the store's hardening tests check and the second processes they run: the last write of
// every key as the trace saw it, whether a store file holds exactly those, whether failures were
// each said once, and the store writer program on a data folder.
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

#include "engine/trace/trace.h"
#include "tests/drive/event_log.h"

namespace hardening {

// key -> the event of its last write.
std::map<std::string, engine::Event> lastWrites(const drive::EventLog& events);

// The keys of `writes` whose value the store file at `path` does not hold, each as
// "key: wrote X, file holds Y"; also opening errors, if any.
std::vector<std::string> missingFrom(const std::string& path, const std::map<std::string, engine::Event>& writes);

// The error lines that are not a store's "could not save" line, or repeat one (a key and its
// reason are said once).
std::vector<std::string> strayOrRepeated(const std::vector<std::string>& errors);

// How many store events report "saved" as given.
size_t storeWrites(const drive::EventLog& events, bool saved);

// The store writer (store_writer.cpp) in a process of its own, its standard input and output
// on pipes.
class Writer {
public:
    explicit Writer(const std::vector<std::string>& args);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    std::string readLine();   // "" at the end of its output
    void closeInput();
    std::string readAll();    // whatever it prints until it ends
    int wait();               // its exit status, or -1 when a signal ended it

private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    std::string buffered_;
};

}  // namespace hardening
