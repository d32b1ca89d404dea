// The whole game at a phone's size, every frame drawn: the whole-game walkthrough played through
// the embedding API as the runner plays it, each frame's steps, touches, host replies and drawing
// (bobbinfair_frame into bobbinfair_pixels, only what changed, as a phone host that posts the
// library's pixels) timed one by one. Reports the 99th percentile and the slowest frame, the CPU seconds of
// the whole run (every thread) and the peak resident memory, in the JSON shape of the suites.
//
//   bf-bench-walk [--pack DIR] [--size WxH] --out FILE
#include <jansson.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/frame_times.h"
#include "bench/pack.h"
#include "bench/record_file.h"
#include "desktop/script.h"
#include "desktop/script_runner.h"
#include "desktop/session.h"
#include "desktop/trace_writer.h"

namespace {

// The library's own pixel buffer as the session's surface.
class LibraryPixels : public desktop::Surface {
public:
    explicit LibraryPixels(bobbinfair_game* game) : game_(game) {}
    bool lock(void*& pixels, size_t& stride) override {
        pixels = bobbinfair_pixels(game_, &stride);
        return pixels != nullptr;
    }
    void unlock() override {}

private:
    bobbinfair_game* game_;
};

// A photo is deflated and written on a thread of its own and reported a fixed 0.2 s of game after
// the camera's click. A phone host's frames come 1/30 or 1/60 s apart, so the write has had 0.2 s
// of real time by then; played back to back, those six frames go by in a few milliseconds and the
// report's frame would wait for the write, a wait no phone has. So from the click to the report
// the frames are paced as a 30 Hz host paces them: each is timed alone as every other frame is,
// then the rest of its 1/30 s goes by before the next.
const char* const CameraClick = "sounds/Camera.mp3";
constexpr std::chrono::nanoseconds HostFrame{1000000000 / 30};

double cpuSeconds(const rusage& usage) {
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace

int main(int argc, char** argv) {
    bench::choosePack(argc, argv);
    std::string out;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--out") out = argv[++i];
    if (out.empty()) {
        std::fprintf(stderr, "usage: bf-bench-walk [--pack DIR] [--size WxH] --out FILE\n");
        return 2;
    }
    std::ifstream file(BF_WALKTHROUGH);
    std::vector<desktop::Step> steps;
    desktop::ScriptError bad;
    if (!desktop::parseScript(file, steps, bad)) {
        std::fprintf(stderr, "bf-bench-walk: %s:%d: %s\n", BF_WALKTHROUGH, bad.line, bad.message.c_str());
        return 1;
    }

    desktop::SessionSettings settings;
    settings.assetDirs = engine::defaultAssetRoots();
    settings.windowPixels = bench::surfaceSize();
    settings.silentErrors = true;
    desktop::Session session(settings);
    desktop::TraceWriter trace(session.trace());
    session.seed(7);
    // As a phone host without pixels of its own: every frame into the library's buffer, which
    // it redraws only where the picture changed.
    LibraryPixels pixels(session.game());
    session.drawInto(&pixels);
    bench::FrameTimes frames;
    bench::Stopwatch frame;
    struct Slow {
        double seconds;
        size_t frame;
        std::string screen;
    };
    std::vector<Slow> slowest;   // the ten slowest frames, for the log
    std::atomic<bool> photoUnderWay{false};   // from the camera's click to the photo's report
    session.trace().subscribe([&](const engine::Event& event) {
        if (event.ev == "effect" && event.text("file") == CameraClick) photoUnderWay = true;
        if (event.ev == "capture") photoUnderWay = false;
    });
    auto frameBegan = std::chrono::steady_clock::now();
    session.addBeforeFrameHook([&] {
        frame = bench::Stopwatch();
        frameBegan = std::chrono::steady_clock::now();
    });
    session.addFrameHook([&] {
        const double seconds = frame.seconds();
        if (photoUnderWay) std::this_thread::sleep_until(frameBegan + HostFrame);
        frames.add(seconds);
        slowest.push_back({seconds, frames.count(), session.runningScreen()});
        std::sort(slowest.begin(), slowest.end(), [](const Slow& a, const Slow& b) { return a.seconds > b.seconds; });
        if (slowest.size() > 10) slowest.pop_back();
    });

    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    std::string why;
    desktop::ScriptFailure failure;
    const bool played = session.launch("", why) && desktop::runScript(session, trace, steps, failure, true);
    getrusage(RUSAGE_SELF, &after);

    for (const Slow& slow : slowest)
        std::printf("slow frame %zu in %s: %.2f ms\n", slow.frame, slow.screen.c_str(), slow.seconds * 1e3);

    json_t* record = json_object();
    json_object_set_new(record, "name", json_string("game_frames/every frame drawn"));
    json_object_set_new(record, "game_frame_p99_ms", json_real(frames.percentile(0.99) * 1e3));
    json_object_set_new(record, "game_frame_max_ms", json_real(frames.max() * 1e3));
    json_object_set_new(record, "game_cpu_s", json_real(cpuSeconds(after) - cpuSeconds(before)));
    json_object_set_new(record, "peak_rss_mb", json_real(double(after.ru_maxrss) / 1024));
    json_object_set_new(record, "frames", json_integer(json_int_t(frames.count())));
    if (!played) {
        const std::string message = why.empty() ? BF_WALKTHROUGH ":" + std::to_string(failure.line) + ": " + failure.message : why;
        json_object_set_new(record, "error_occurred", json_true());
        json_object_set_new(record, "error_message", json_string(message.c_str()));
        std::fprintf(stderr, "bf-bench-walk: %s\n", message.c_str());
    }
    if (!bench::writeRecord(record, out)) {
        std::fprintf(stderr, "bf-bench-walk: cannot write %s\n", out.c_str());
        return 1;
    }
    return played ? 0 : 1;
}
