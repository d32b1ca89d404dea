#pragma once
// The runner's command line.
#include <string>

namespace desktop {

struct RunOptions {
    bool headless = false;
    bool realtime = false;         // headless: the host's frames on the real clock
    bool autoplay = false;         // play the whole-game walkthrough
    std::string script;            // a walkthrough file to play
    std::string trace;             // "" none, "-" standard output, else a file
    std::string dataDir;           // the app's writable folder ("" = the per-user data folder)
    int bannerHeight = -1;         // pixels reported for a banner; -1 = a tenth of the window height
    int rewardedCode = 0;          // reported after a rewarded video
    int width = 480, height = 720; // window pixels
    bool sized = false;            // --window given; else a window fits the screen
    std::string scene;             // start in this screen after the launch
    std::string privacyUrl;
    std::string assets;            // a pack looked up before the built-in ones ("" none)
    std::string assetsZip;         // the whole pack from a zip file, in place of the folders
    bool keepGoing = false;        // a script goes on past error lines and fails at its end
    bool seeded = false;           // --seed given
    unsigned long long seed = 0;   // everything the game draws at random
    std::string ads = "auto";      // the ad card: "card" until clicked, "auto" closes itself, "off"
    std::string record;            // "" none, else the script file the player's input goes to
    bool parentalGate = false;     // a grown-up check before the privacy page and quitting
    std::string audio;             // "" none, else the WAV file the run's sound goes to (headless)
    int hostRate = 0;              // the host's frames a second; 0: 60 in a window, headless 30
    int hostJitterMs = 0;          // each host frame off by up to this, at random from the seed
    bool letterbox = false;        // --fit letterbox: the design scaled evenly in the safe area
    int insets[4] = {0, 0, 0, 0};  // --insets: the safe area's left, top, right, bottom pixels
    bool help = false;
};

// Parses argv[1..]. On a bad option, false with a message naming the argument's position.
bool parseOptions(int argc, const char* const* argv, RunOptions& out, std::string& error);

const char* usage();

// The per-user data folder: $XDG_DATA_HOME/bobbinfair, else ~/.local/share/bobbinfair.
std::string defaultDataDir();

// The banner height the simulated host reports for these options.
int bannerHeightFor(const RunOptions& options);

}  // namespace desktop
