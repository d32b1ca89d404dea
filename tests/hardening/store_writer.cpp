// A writer for the kill test: the game's store in DIR, written the way the game writes it, from
// two threads at once, until it is killed.
//
//   store_writer DIR
//
// The engine thread counts "sceneTurn" up and writes "rulesMetaResponce" = "turn N" after it; the
// host thread delivers banner reports of height N through the bridge (writing "adData" and
// "scaleY"). Each thread resumes from what the store holds and prints "E N" or "H N" on standard
// output once the writes of step N have returned, so the test knows what must survive a kill.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "engine/engine.h"
#include "platform/ndk_helper.h"
#include "shell/keys.h"

namespace {

void report(char thread, int step) {
    char line[32];
    const int length = std::snprintf(line, sizeof line, "%c %d\n", thread, step);
    // One write per line: a pipe never splits a write this short, so the two threads' lines
    // cannot interleave.
    if (::write(1, line, size_t(length)) != length) ::_exit(1);
}

std::string banner(int height) {
    return R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":")" +
           std::to_string(height) + "\"}}";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: store_writer DIR\n");
        return 2;
    }
    engine::Options options;
    options.writableDir = argv[1];
    options.silentErrors = true;
    engine::Context context(options);

    std::thread host([] {
        for (int height = keys::adData.get() + 1;; ++height) {
            deliverHostMessage(banner(height));
            report('H', height);
        }
    });
    for (int turn = keys::sceneTurn.get() + 1;; ++turn) {
        keys::sceneTurn.set(turn);
        keys::rulesMetaResponce.set("turn " + std::to_string(turn));
        report('E', turn);
    }
}
