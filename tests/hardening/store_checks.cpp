/*
 * Compares what the trace says was written with what a store file holds, and runs a second process
 * over two pipes. A test takes the newest event per key, then the file is opened afresh and its
 * values are read back and compared as text. On the process side, line and whole reads share one
 * buffer, and closing the input pipe doubles as the signal to finish for a child that reads to its
 * end. That close has to precede the wait for such a child, since waiting blocks until it exits.
 */
#include "tests/hardening/store_checks.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "engine/store/store.h"
#include "tests/support/program_command.h"

extern char** environ;

namespace hardening {

std::map<std::string, engine::Event> lastWrites(const drive::EventLog& events) {
    std::map<std::string, engine::Event> last;
    for (const engine::Event& e : events.events("store")) last[e.text("key")] = e;
    return last;
}

std::vector<std::string> missingFrom(const std::string& path, const std::map<std::string, engine::Event>& writes) {
    engine::Trace trace;
    drive::EventLog events(trace);
    engine::Store store(trace);
    std::vector<std::string> missing;
    if (!store.open(path)) missing.push_back("the store does not open from " + path);
    for (const std::string& line : events.texts("error", "text")) missing.push_back(line);
    for (const auto& [key, write] : writes) {
        const engine::Field* value = write.find("value");
        std::string held;
        if (!value) continue;
        if (value->type == engine::Field::Type::Flag) held = store.getBool(key) ? "true" : "false";
        if (value->type == engine::Field::Type::Integer) held = std::to_string(store.getInt(key));
        if (value->type == engine::Field::Type::Text) held = store.getString(key);
        // Asked last, so that whatever a getter returned for an absent key cannot pass for the
        // written value.
        if (!store.has(key)) held = "nothing";
        if (held != write.text("value")) missing.push_back(key + ": wrote " + write.text("value") + ", file holds " + held);
    }
    return missing;
}

std::vector<std::string> strayOrRepeated(const std::vector<std::string>& errors) {
    std::set<std::string> seen;
    std::vector<std::string> bad;
    // Only save failures enter `seen`: one such line three times gives two entries, a stray line
    // is listed each time.
    for (const std::string& line : errors)
        if (line.rfind("store: could not save \"", 0) != 0 || !seen.insert(line).second) bad.push_back(line);
    return bad;
}

size_t storeWrites(const drive::EventLog& events, bool saved) {
    size_t count = 0;
    for (const engine::Event& e : events.events("store")) {
        const engine::Field* field = e.find("saved");
        // Events with no "saved" field count under neither value.
        if (field && field->flag == saved) ++count;
    }
    return count;
}

Writer::Writer(const std::vector<std::string>& args) {
    int in[2], out[2];
    // On failure pid_ stays -1: reads give "" and wait() gives -1.
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // The child must drop its copy of in[1] too, or its own input would never end after
    // closeInput().
    for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    testing_support::ProgramCommand command(BF_STORE_WRITER, args);
    if (posix_spawn(&pid_, command.path(), &actions, nullptr, command.argv(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    in_ = in[1];
    out_ = out[0];
}

Writer::~Writer() {
    closeInput();
    if (pid_ > 0) wait();
    if (out_ >= 0) ::close(out_);
}

std::string Writer::readLine() {
    for (;;) {
        const size_t end = buffered_.find('\n');
        if (end != std::string::npos) {
            std::string line = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            return line;
        }
        char chunk[4096];
        const ssize_t n = out_ >= 0 ? ::read(out_, chunk, sizeof chunk) : 0;
        // Output ending without a newline is returned as a last line; the call after that gives
        // "".
        if (n <= 0) return std::exchange(buffered_, "");
        buffered_.append(chunk, size_t(n));
    }
}

void Writer::closeInput() {
    if (in_ >= 0) ::close(in_);
    in_ = -1;
}

std::string Writer::readAll() {
    std::string all;
    for (std::string line; !(line = readLine()).empty();) all += line + "\n";
    return all;
}

int Writer::wait() {
    int status = 0;
    if (pid_ <= 0 || ::waitpid(pid_, &status, 0) != pid_) return -1;
    // The child is reaped, so the destructor must not wait for this pid again.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace hardening
