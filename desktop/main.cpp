// The desktop runner: plays the game in a window, or headless from a script, the way a device
// hosts the library. See options.cpp for the command line and script.h for walkthrough scripts.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "desktop/options.h"
#include "desktop/audio_file.h"
#include "desktop/recorder.h"
#include "desktop/scene_shots.h"
#include "desktop/script.h"
#include "desktop/script_runner.h"
#include "desktop/session.h"
#include "desktop/trace_writer.h"
#include "desktop/window.h"
#include "engine/core/file_size_signal.h"
#include "engine/core/random.h"
#include "shell/privacy_policy.h"

namespace {

using namespace desktop;

const char* const OutFolder = "out";
const char* const WholeGame = BF_WALKTHROUGH_DIR "/whole_game.txt";
// Headless in one screen with no script: long enough to see its entry sequence through.
const char* const IdleSeconds = "10";

int fail(const std::string& line, int status) {
    std::fprintf(stderr, "bobbinfair-desktop: %s\n", line.c_str());
    return status;
}

// What the run plays: a script file, the whole-game walkthrough, or (headless in one screen) a
// short wait. Empty source: nothing, the window is played by hand.
struct Plan {
    std::string source;      // file name for messages ("" nothing to play)
    std::string what;        // for the progress lines
    std::string file;        // the script, read a line at a time ("" none)
    std::string text;        // or this
    bool sceneShots = false; // a picture of every scene into out/
};

Plan makePlan(const RunOptions& options, bool headless) {
    Plan plan;
    std::string file = options.script;
    bool builtIn = options.autoplay || (headless && file.empty() && options.scene.empty());
    if (builtIn) file = WholeGame;
    if (!file.empty()) {
        plan.source = file;
        plan.what = builtIn ? "the whole-game walkthrough" : file;
        plan.file = file;
    } else if (headless) {
        plan.source = "--scene " + options.scene;
        plan.what = options.scene + " for " + IdleSeconds + " game seconds";
        plan.text = std::string("wait ") + IdleSeconds + "\n";
    }
    plan.sceneShots = headless && options.script.empty();
    return plan;
}

// The command line read; false with the exit status when the run ends here (a bad option, --help).
bool readCommandLine(int argc, char** argv, RunOptions& options, int& status) {
    std::string why;
    if (!parseOptions(argc, argv, options, why)) {
        std::fprintf(stderr, "bobbinfair-desktop: %s\n%s", why.c_str(), usage());
        status = 2;
        return false;
    }
    if (options.help) {
        std::fputs(usage(), stdout);
        status = 0;
        return false;
    }
    // A window fits the screen it opens on unless given a size; headless pictures stay 480 x 720.
    if (!options.headless && !options.sized) Window::fitScreen(options.width, options.height);
    return true;
}

SessionSettings sessionSettings(const RunOptions& options) {
    SessionSettings settings;
    settings.dataDir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
    settings.assetDirs = {BF_ASSET_DIR, BF_GENERATED_ASSET_DIR};   // the source tree's packs
    if (!options.assets.empty()) settings.assetDirs.insert(settings.assetDirs.begin(), options.assets);
    settings.assetsZip = options.assetsZip;
    settings.windowPixels = engine::Extent(float(options.width), float(options.height));
    settings.bannerHeight = bannerHeightFor(options);
    settings.rewardedCode = options.rewardedCode;
    settings.parentalGate = options.parentalGate;
    // A window's display shows 60 frames a second; headless the host calls at the game's own rate.
    settings.hostRate = options.hostRate > 0 ? options.hostRate : options.headless ? HostClock::DefaultRate : 60;
    settings.hostJitterMs = options.hostJitterMs;
    settings.letterbox = options.letterbox;
    std::copy(std::begin(options.insets), std::end(options.insets), settings.insets);
    return settings;
}

// The window, or null when the run is headless (asked for, or no display).
std::unique_ptr<Window> openWindow(const RunOptions& options) {
    if (options.headless) return nullptr;
    auto window = std::make_unique<Window>();
    std::string why;
    if (window->open(options.width, options.height, why)) return window;
    std::fprintf(stderr, "bobbinfair-desktop: %s; running headless\n", why.c_str());
    return nullptr;
}

// The plan's steps; false with the line to stop on.
bool readSteps(const Plan& plan, std::vector<Step>& steps, std::string& why) {
    std::ifstream script;
    if (!plan.file.empty()) {
        script.open(plan.file, std::ios::binary);
        if (!script) {
            why = "cannot read the script \"" + plan.file + "\"";
            return false;
        }
    }
    std::istringstream text(plan.text);
    ScriptError bad;
    if (parseScript(plan.file.empty() ? static_cast<std::istream&>(text) : script, steps, bad) && !script.bad())
        return true;
    why = plan.source + ":" + std::to_string(bad.line) + ": " + (script.bad() ? "cannot read the script" : bad.message);
    return false;
}

// One run from the launch to its exit status: what it writes, what hosts the game, the play.
class Run {
public:
    Run(const RunOptions& options, Session& session, Window* window, const Plan& plan)
        : options_(options), session_(session), window_(window), plan_(plan), trace_(session.trace()),
          recorder_(session.stage().interval()) {}

    // The trace, the seed, the recording and the privacy page; false with the line to stop on.
    bool openOutputs(std::string& why) {
        tracePath_ = options_.trace;
        if (tracePath_.empty() && plan_.sceneShots) tracePath_ = std::string(OutFolder) + "/trace.jsonl";
        if (!tracePath_.empty() && !trace_.open(tracePath_, why)) return false;
        // Seeded once the trace is open, so the seed is its first line and any run can be repeated.
        const unsigned long long seed = options_.seeded ? options_.seed : engine::freshSeed();
        session_.seed(seed);
        // The store opened with the game, before the trace listened: its errors (an unwritable
        // --data-dir) go into the trace now, already printed once.
        for (const std::string& line : session_.storeOpenErrors())
            session_.trace().report("error", {engine::Field::str("text", line)});
        if (!options_.record.empty() && !recorder_.open(options_.record, recordingHeader(seed, options_.scene, options_.width, options_.height), why))
            return false;
        if (!options_.privacyUrl.empty() && !setPrivacyPolicyUrl(options_.privacyUrl)) {
            why = "--privacy-url " + options_.privacyUrl + ": not a web address";
            return false;
        }
        if (!options_.audio.empty()) {
            if (window_) {
                why = "--audio is for headless runs (a window plays its sound)";
                return false;
            }
            if (!audio_.open(options_.audio, why)) return false;
            audio_.attach(session_);
        }
        progress_ = tracePath_ == "-" ? stderr : stdout;   // the trace keeps standard output to itself
        return true;
    }

    // What shows the game: the window, or headless the real clock and the scene pictures.
    void host() {
        AdCard::Mode ads = AdCard::Mode::Auto;
        AdCard::modeNamed(options_.ads, ads);
        if (window_) window_->attach(session_, ads);
        if (!window_ && options_.realtime) session_.clock().setReal(true);
        if (!plan_.sceneShots) return;
        std::fprintf(progress_, "Playing %s headless; a picture of every scene goes to %s/\n", plan_.what.c_str(),
                     OutFolder);
        shots_ = std::make_unique<SceneShots>(session_, OutFolder, progress_);
    }

    // The launch, the script, then the window by hand; the runner's exit status.
    int play(const std::vector<Step>& steps) {
        // A played script fails on any error event (with --keep-going, at its end); a window played
        // by hand just goes on.
        const bool strict = !plan_.source.empty();
        const int launchErrors = trace_.errors();
        std::string why;
        if (!session_.launch(options_.scene, why)) return fail(why, 2);
        // From here: what a replay with the same seed and --scene does after its own launch.
        if (!options_.record.empty()) session_.record(&recorder_);
        ScriptFailure failure;
        const bool ok = !strict || runScript(session_, trace_, steps, failure, options_.keepGoing, launchErrors);
        const int reported = trace_.errors() - launchErrors - failure.claimed;
        if (ok && window_) window_->play();
        closeOutputs();
        if (!ok) {
            std::string where = failure.line > 0 ? plan_.source + ":" + std::to_string(failure.line) : plan_.source;
            return fail(where + ": " + failure.message, 1);
        }
        if (strict && options_.keepGoing && reported > 0)
            return fail(plan_.source + ": " + std::to_string(reported) +
                            (reported == 1 ? " error line was" : " error lines were") +
                            " reported; the run went on past them",
                        1);
        return session_.gameEnded() ? session_.exitStatus() : 0;
    }

private:
    void closeOutputs() {
        if (shots_) shots_->finish();
        session_.record(nullptr);
        recorder_.close();
        audio_.close();
        trace_.close();
        if (!shots_) return;
        std::fprintf(progress_, "%d scene pictures in %s/", shots_->count(), OutFolder);
        if (tracePath_ != "-") std::fprintf(progress_, ", the trace in %s", tracePath_.c_str());
        std::fprintf(progress_, "\n");
    }

    const RunOptions& options_;
    Session& session_;
    Window* window_;
    const Plan& plan_;
    TraceWriter trace_;
    std::string tracePath_;
    Recorder recorder_;
    AudioFile audio_;
    std::unique_ptr<SceneShots> shots_;
    FILE* progress_ = stdout;
};

}  // namespace

int main(int argc, char** argv) {
    engine::ignoreFileSizeSignal();   // before any file is written: the trace and pictures too
    RunOptions options;
    if (int status = 0; !readCommandLine(argc, argv, options, status)) return status;
    Session session(sessionSettings(options));
    std::unique_ptr<Window> window = openWindow(options);   // made after the session, so it goes first
    const Plan plan = makePlan(options, !window);
    std::vector<Step> steps;
    std::string why;
    if (!readSteps(plan, steps, why)) return fail(why, 2);
    Run run(options, session, window.get(), plan);
    if (!run.openOutputs(why)) return fail(why, 2);
    run.host();
    return run.play(steps);
}
