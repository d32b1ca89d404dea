// The whole-game meter: runs the desktop runner as a child process and reports the walkthrough's
// speed (game seconds per wall second, the game time read from the last line of its trace), its
// peak resident memory, or the whole process's wall time (a cold start), in the JSON shape of the
// benchmark suites so one report reads them all.
//
//   bf-bench-game --figure autoplay_speed|peak_rss_mb|cold_start_ms [--runs N] --trace FILE --out FILE
//                 -- RUNNER ARGS...
//
// With several runs the speed and the start are their medians and the memory their largest peak.
#include <jansson.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bench/record_file.h"

namespace {

// The largest "t" in a trace of one JSON object per line; -1 when there is none.
double lastGameTime(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    double latest = -1;
    while (std::getline(in, line)) {
        json_error_t error;
        json_t* event = json_loads(line.c_str(), 0, &error);
        if (!event) continue;
        json_t* t = json_object_get(event, "t");
        if (json_is_number(t) && json_number_value(t) > latest) latest = json_number_value(t);
        json_decref(event);
    }
    return latest;
}

int usage() {
    std::fprintf(stderr, "usage: bf-bench-game --figure autoplay_speed|peak_rss_mb|cold_start_ms [--runs N] "
                         "--trace FILE --out FILE -- RUNNER ARGS...\n");
    return 2;
}

struct Run {
    int exitStatus = 0;
    double wall = 0, game = -1, rssMb = 0;
    bool timed = false;   // only the wall time counts: no game time is needed from the trace
    bool failed() const { return exitStatus != 0 || (!timed && game <= 0); }
    double speed() const { return wall > 0 ? game / wall : 0; }
};

// One run of the command; false when it could not be started or waited for.
bool runOnce(std::vector<char*>& command, const std::string& trace, Run& run) {
    std::remove(trace.c_str());
    auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child < 0) {
        std::perror("bf-bench-game: fork");
        return false;
    }
    if (child == 0) {
        execv(command[0], command.data());
        std::fprintf(stderr, "bf-bench-game: cannot run %s: %s\n", command[0], std::strerror(errno));
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (wait4(child, &status, 0, &usage) < 0) {
        std::perror("bf-bench-game: wait");
        return false;
    }
    run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.game = lastGameTime(trace);
    run.rssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;   // kilobytes on Linux
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string figure, trace, out;
    int runs = 1;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        std::string option = argv[i];
        if (i + 1 >= argc) return usage();
        if (option == "--figure") figure = argv[++i];
        else if (option == "--trace") trace = argv[++i];
        else if (option == "--out") out = argv[++i];
        else if (option == "--runs") runs = std::max(1, std::atoi(argv[++i]));
        else return usage();
    }
    const bool memory = figure == "peak_rss_mb", start = figure == "cold_start_ms";
    if (figure != "autoplay_speed" && !memory && !start) return usage();
    if (trace.empty() || out.empty() || i + 1 >= argc) return usage();
    std::vector<char*> command(argv + i + 1, argv + argc);
    command.push_back(nullptr);

    std::vector<Run> done;
    for (int n = 0; n < runs; ++n) {
        Run run;
        run.timed = start;
        if (!runOnce(command, trace, run)) return 1;
        done.push_back(run);
        if (run.failed()) break;
    }
    // A failed run is the one reported; else the median speed, or the largest peak.
    Run chosen = done.back();
    if (!chosen.failed()) {
        std::sort(done.begin(), done.end(), [memory, start](const Run& a, const Run& b) {
            return memory ? a.rssMb > b.rssMb : start ? a.wall < b.wall : a.speed() < b.speed();
        });
        chosen = memory ? done.front() : done[done.size() / 2];
    }

    json_t* record = json_object();
    json_object_set_new(record, "name", json_string(("whole_game/" + figure).c_str()));
    json_object_set_new(record, figure.c_str(), json_real(memory ? chosen.rssMb : start ? chosen.wall * 1e3 : chosen.speed()));
    json_object_set_new(record, "game_seconds", json_real(chosen.game));
    json_object_set_new(record, "wall_seconds", json_real(chosen.wall));
    json_object_set_new(record, "exit_status", json_integer(chosen.exitStatus));
    if (chosen.failed()) {
        std::string why = chosen.exitStatus != 0 ? "the runner ended with status " + std::to_string(chosen.exitStatus)
                                                 : "the runner wrote no trace";
        json_object_set_new(record, "error_occurred", json_true());
        json_object_set_new(record, "error_message", json_string(why.c_str()));
        std::fprintf(stderr, "bf-bench-game: %s\n", why.c_str());
    }
    if (!bench::writeRecord(record, out)) {
        std::fprintf(stderr, "bf-bench-game: cannot write %s\n", out.c_str());
        return 1;
    }
    return chosen.failed() ? 1 : 0;
}
