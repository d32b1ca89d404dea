// The desktop runner: plays the game in a window, or headless from a script, the way a device
// hosts the library. See options.cpp for the command line and script.h for walkthrough scripts.
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "desktop/options.h"
#include "desktop/pacer.h"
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

}  // namespace

int main(int argc, char** argv) {
    engine::ignoreFileSizeSignal();   // before any file is written: the trace and pictures too
    RunOptions options;
    std::string why;
    if (!parseOptions(argc, argv, options, why)) {
        std::fprintf(stderr, "bobbinfair-desktop: %s\n%s", why.c_str(), usage());
        return 2;
    }
    if (options.help) {
        std::fputs(usage(), stdout);
        return 0;
    }

    // A window fits the screen it opens on unless given a size; headless pictures stay 480 x 720.
    if (!options.headless && !options.sized) Window::fitScreen(options.width, options.height);
    SessionSettings settings;
    settings.dataDir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
    settings.assetDirs = {BF_ASSET_DIR, BF_GENERATED_ASSET_DIR};   // the source tree's packs
    if (!options.assets.empty()) settings.assetDirs.insert(settings.assetDirs.begin(), options.assets);
    settings.windowPixels = engine::Extent(float(options.width), float(options.height));
    settings.bannerHeight = bannerHeightFor(options);
    settings.rewardedCode = options.rewardedCode;
    Session session(settings);

    std::unique_ptr<Window> window;   // made after the session, so it goes first
    bool headless = options.headless;
    if (!headless) {
        window = std::make_unique<Window>();
        if (!window->open(options.width, options.height, why)) {
            std::fprintf(stderr, "bobbinfair-desktop: %s; running headless\n", why.c_str());
            window.reset();
            headless = true;
        }
    }

    const Plan plan = makePlan(options, headless);
    std::vector<Step> steps;
    ScriptError bad;
    std::ifstream script;
    if (!plan.file.empty()) {
        script.open(plan.file, std::ios::binary);
        if (!script) return fail("cannot read the script \"" + plan.file + "\"", 2);
    }
    std::istringstream text(plan.text);
    if (!parseScript(plan.file.empty() ? static_cast<std::istream&>(text) : script, steps, bad) || script.bad())
        return fail(plan.source + ":" + std::to_string(bad.line) + ": " +
                        (script.bad() ? "cannot read the script" : bad.message), 2);

    TraceWriter trace(session.context().trace);
    std::string tracePath = options.trace;
    if (tracePath.empty() && plan.sceneShots) tracePath = std::string(OutFolder) + "/trace.jsonl";
    if (!tracePath.empty() && !trace.open(tracePath, why)) return fail(why, 2);
    // Seeded once the trace is open, so the seed is its first line and any run can be repeated.
    const unsigned long long seed = options.seeded ? options.seed : engine::freshSeed();
    session.seed(seed);
    Recorder recorder(session.context().stage.interval());
    if (!options.record.empty() && !recorder.open(options.record, recordingHeader(seed, options.scene), why))
        return fail(why, 2);
    if (!options.privacyUrl.empty() && !setPrivacyPolicyUrl(options.privacyUrl))
        return fail("--privacy-url " + options.privacyUrl + ": not a web address", 2);

    AdCard::Mode ads = AdCard::Mode::Auto;
    AdCard::modeNamed(options.ads, ads);
    if (window) window->attach(session, ads);
    Pacer pacer(session.context().stage.interval());
    if (headless && options.realtime) session.addFrameHook([&pacer] { pacer.wait(); });
    std::unique_ptr<SceneShots> shots;
    FILE* progress = tracePath == "-" ? stderr : stdout;   // the trace keeps standard output to itself
    if (plan.sceneShots) {
        std::fprintf(progress, "Playing %s headless; a picture of every scene goes to %s/\n", plan.what.c_str(),
                     OutFolder);
        shots = std::make_unique<SceneShots>(session, OutFolder, progress);
    }

    // A played script fails on any error event (with --keep-going, at its end); a window played by
    // hand just goes on.
    const bool strict = !plan.source.empty();
    const int launchErrors = trace.errors();
    if (!session.launch(options.scene, why)) return fail(why, 2);
    // From here: what a replay with the same seed and --scene does after its own launch.
    if (!options.record.empty()) session.record(&recorder);
    ScriptFailure failure;
    bool ok = !strict || runScript(session, trace, steps, failure, options.keepGoing, launchErrors);
    const int reported = trace.errors() - launchErrors - failure.claimed;
    if (ok && window) window->play();
    if (shots) shots->finish();
    session.record(nullptr);
    recorder.close();
    trace.close();

    if (shots) {
        std::fprintf(progress, "%d scene pictures in %s/", shots->count(), OutFolder);
        if (tracePath != "-") std::fprintf(progress, ", the trace in %s", tracePath.c_str());
        std::fprintf(progress, "\n");
    }
    if (!ok) {
        std::string where = failure.line > 0 ? plan.source + ":" + std::to_string(failure.line) : plan.source;
        return fail(where + ": " + failure.message, 1);
    }
    if (strict && options.keepGoing && reported > 0)
        return fail(plan.source + ": " + std::to_string(reported) +
                        (reported == 1 ? " error line was" : " error lines were") + " reported; the run went on past them",
                    1);
    return session.gameEnded() ? session.exitStatus() : 0;
}
