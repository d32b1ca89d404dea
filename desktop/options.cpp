/*
 * Turns the runner's command line into a RunOptions, or into one error line that says which
 * argument was wrong. parseOptions walks the arguments, finds each in the Rows table to learn
 * whether a value follows, and hands the pair to apply, which checks the value and stores it. The
 * small parsers return false on bad input, and apply adds the reason that ends up in the error
 * line. Conflicts between options are checked only after the walk. The remaining functions give
 * the help text and work out defaults that depend on the environment or the window height.
 */
#include "desktop/options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>

#include "desktop/web_address.h"
#include "desktop/zip_assets.h"

namespace desktop {

namespace {

// Accepts a decimal number from lowest to 1000000 and leaves out untouched on failure. The upper
// limit also keeps the cast from long to int in range.
bool parseInt(const char* text, int lowest, int& out) {
    if (!*text) return false;
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(text, &end, 10);
    // A character left at end means trailing text, so "12px" is refused instead of being read as
    // 12.
    if (*end || errno == ERANGE || value < lowest || value > 1000000) return false;
    out = static_cast<int>(value);
    return true;
}

// "WxH", both at least 1 pixel.
bool parseWindow(const char* text, int& width, int& height) {
    // Splits at the first x: "480x720" gives "480" and "720". In "480x720x2" the second part is
    // "720x2", which parseInt refuses for its trailing text; "x720" fails on its empty width.
    const char* x = std::strchr(text, 'x');
    if (!x) return false;
    std::string w(text, x);
    // Width is stored before height is parsed, so a refused value such as "480x0" has already
    // changed width.
    return parseInt(w.c_str(), 1, width) && parseInt(x + 1, 1, height);
}

enum class Arg { Flag, Text };

// A new option needs a row here, a branch in apply and a line in usage. With a row but no branch
// it would be accepted and have no effect, because apply ends by returning true.
struct OptionRow {
    const char* name;
    Arg arg;
};

// Every option the runner takes, in the order `usage` lists them.
const OptionRow Rows[] = {
    {"--headless", Arg::Flag},      {"--script", Arg::Text},        {"--autoplay", Arg::Flag},
    {"--trace", Arg::Text},         {"--data-dir", Arg::Text},      {"--banner-height", Arg::Text},
    {"--rewarded-code", Arg::Text}, {"--window", Arg::Text},        {"--realtime", Arg::Flag},
    {"--scene", Arg::Text},         {"--privacy-url", Arg::Text},   {"--assets", Arg::Text},
    {"--assets-zip", Arg::Text},
    {"--keep-going", Arg::Flag},    {"--seed", Arg::Text},          {"--ads", Arg::Text},
    {"--record", Arg::Text},        {"--help", Arg::Flag},          {"--parental-gate", Arg::Flag},
    {"--audio", Arg::Text},         {"--host-rate", Arg::Text},     {"--host-jitter", Arg::Text},
    {"--fit", Arg::Text},           {"--insets", Arg::Text},
};

// stat follows symbolic links, so a link to a folder counts as one; a path that cannot be examined
// does not.
bool isFolder(const char* path) {
    struct stat st;
    return ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// A value as an error line quotes it: control characters written as \xNN, so the line stays one.
std::string quoted(const char* value) {
    std::string out = "\"";
    for (const char* c = value; *c; ++c) {
        // Plain char may be signed, and a UTF-8 byte would then be negative and pass the test for
        // being below 0x20. As unsigned it is 0x80 or more and is copied unchanged.
        const auto byte = static_cast<unsigned char>(*c);
        if (byte < 0x20 || byte == 0x7f) {
            char code[16];
            std::snprintf(code, sizeof code, "\\x%02x", byte);
            out += code;
        } else {
            out += *c;
        }
    }
    return out + "\"";
}

// A seed reads back the same from any JSON reader of the trace: a whole number below 2^32.
bool parseSeed(const char* text, unsigned long long& out) {
    // strtoull accepts a leading minus and wraps the result into the unsigned range, so a leading
    // sign is refused before it is called.
    if (!*text || *text == '-' || *text == '+') return false;
    char* end = nullptr;
    errno = 0;
    unsigned long long value = std::strtoull(text, &end, 10);
    if (*end || errno == ERANGE || value > 0xffffffffull) return false;
    out = value;
    return true;
}

// "L,T,R,B": four whole numbers of pixels, 0 or more.
bool parseInsets(const char* text, int (&insets)[4]) {
    std::string rest = text;
    for (int i = 0; i < 4; ++i) {
        const size_t comma = rest.find(',');
        // A comma must follow the first three numbers and must not follow the fourth. "0,96,0"
        // fails at i = 2, where none is found, and "0,96,0,48,5" fails at i = 3, where one is.
        if ((comma == std::string::npos) != (i == 3)) return false;
        // With no comma left, substr(0, npos) takes the whole remainder. An empty piece, as in
        // "0,,0,0", is refused by parseInt.
        if (!parseInt(rest.substr(0, comma).c_str(), 0, insets[i])) return false;
        rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
    }
    return true;
}

// Lets a caller set the reason and return false in one statement. For --assets-zip the text is
// built from why itself, but in a temporary string that lasts until the call is over, so
// overwriting why does not disturb it.
bool fail(std::string& why, const char* text) {
    why = text;
    return false;
}

// Applies one option; false with the reason when its value is unusable.
bool apply(const std::string& name, const char* value, RunOptions& out, std::string& why) {
    // A flag arrives with a null value. Refusing "" for all other options lets an empty string in
    // RunOptions keep meaning that the option was not given.
    if (value && !*value) return fail(why, "expects a value");
    // For an option with both a check and a store, the check comes first: a bad value returns
    // there, and a good one falls through to the next branch of the same name. Numeric options are
    // stored by the parser inside the condition, so a good value makes the condition false and
    // matches nothing further. For the same reason --host-rate 2000 is stored before it is
    // refused.
    if (name == "--headless") out.headless = true;
    else if (name == "--autoplay") out.autoplay = true;
    else if (name == "--realtime") out.realtime = true;
    else if (name == "--help") out.help = true;
    else if (name == "--keep-going") out.keepGoing = true;
    else if (name == "--parental-gate") out.parentalGate = true;
    else if (name == "--assets" && !isFolder(value)) return fail(why, "is not a folder");
    else if (name == "--assets") out.assets = value;
    else if (name == "--assets-zip" && !ZipAssets::open(value, why)) return fail(why, ("cannot be read as a zip file: " + why).c_str());
    else if (name == "--assets-zip") out.assetsZip = value;
    else if (name == "--script") out.script = value;
    else if (name == "--trace") out.trace = value;
    else if (name == "--data-dir") out.dataDir = value;
    else if (name == "--scene") out.scene = value;
    else if (name == "--privacy-url" && !isWebAddress(value))
        return fail(why, "is not an https:// address with a host (printable characters only)");
    else if (name == "--privacy-url") out.privacyUrl = value;
    else if (name == "--record") out.record = value;
    else if (name == "--audio") out.audio = value;
    else if (name == "--seed") {
        if (!parseSeed(value, out.seed)) return fail(why, "expects a whole number from 0 to 4294967295");
        // Tells --seed 0 apart from no seed given, since seed is 0 in both cases.
        out.seeded = true;
    } else if (name == "--ads") {
        out.ads = value;
        if (out.ads != "card" && out.ads != "auto" && out.ads != "off") return fail(why, "expects card, auto or off");
    }
    else if (name == "--banner-height" && !parseInt(value, 0, out.bannerHeight))
        return fail(why, "expects a whole number of pixels, 0 or more");
    else if (name == "--rewarded-code" && !parseInt(value, -1000000, out.rewardedCode))
        return fail(why, "expects a whole number");
    else if (name == "--host-rate" && (!parseInt(value, 1, out.hostRate) || out.hostRate > 1000))
        return fail(why, "expects a whole number of frames a second, 1 to 1000");
    else if (name == "--host-jitter" && (!parseInt(value, 0, out.hostJitterMs) || out.hostJitterMs > 1000))
        return fail(why, "expects a whole number of milliseconds, 0 to 1000");
    else if (name == "--window" && !parseWindow(value, out.width, out.height))
        return fail(why, "expects WIDTHxHEIGHT in pixels, e.g. 480x720");
    else if (name == "--window") out.sized = true;
    else if (name == "--fit" && std::string(value) != "exact" && std::string(value) != "letterbox")
        return fail(why, "expects exact or letterbox");
    else if (name == "--fit") out.letterbox = std::string(value) == "letterbox";
    else if (name == "--insets" && !parseInsets(value, out.insets))
        return fail(why, "expects LEFT,TOP,RIGHT,BOTTOM in whole pixels, e.g. 0,96,0,48");
    return true;
}

}  // namespace

// Options are applied to out as they are read, so a repeated one overwrites the earlier value, and
// after a failure out holds whatever came before it. --help only sets its flag; a bad argument
// after it still fails.
bool parseOptions(int argc, const char* const* argv, RunOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        const OptionRow* row = nullptr;
        // Names must match in full, so "--seed=5" is an unknown option.
        for (const OptionRow& r : Rows)
            if (name == r.name) row = &r;
        // Built before i moves on to the value, so the position is the option's own: in
        // "--headless --seed x" the error names argument 2 (--seed).
        const std::string where = "argument " + std::to_string(i) + " (" + name + ")";
        if (!row) {
            error = where + ": unknown option";
            return false;
        }
        const char* value = nullptr;
        if (row->arg == Arg::Text) {
            if (i + 1 >= argc) {
                error = where + ": expects a value";
                return false;
            }
            // The next argument is taken whatever it looks like: "--trace --headless" stores
            // "--headless" as the trace file. Advancing i keeps the loop from reading the value as
            // an option.
            value = argv[++i];
        }
        std::string why;
        if (!apply(name, value, out, why)) {
            error = where + " " + (value ? quoted(value) + " " : "") + why;
            return false;
        }
    }
    // These checks wait until every argument is read, so a conflict is found in whichever order
    // the two options were given.
    if (!out.assets.empty() && !out.assetsZip.empty()) {
        error = "--assets-zip serves the whole pack; it cannot be given with --assets";
        return false;
    }
    if (out.autoplay && !out.script.empty()) {
        error = "--autoplay and --script both name a walkthrough; give one";
        return false;
    }
    if (out.autoplay && !out.scene.empty()) {
        error = "--autoplay plays from the launch; it cannot start in --scene";
        return false;
    }
    return true;
}

// One string literal with static lifetime; the caller must not free it.
const char* usage() {
    return "usage: bobbinfair-desktop [options]\n"
           "  --headless             no window: software rendering, a fast virtual clock\n"
           "  --script FILE          play a walkthrough script\n"
           "  --autoplay             play the whole-game walkthrough\n"
           "  --trace FILE           write the trace as JSON lines ('-' for standard output)\n"
           "  --data-dir DIR         the app's writable folder (default: the per-user data folder)\n"
           "  --banner-height N      banner height the host reports, in pixels (default: a tenth of\n"
           "                         the window height; 0 for none)\n"
           "  --rewarded-code N      the code reported after a rewarded video (default 0)\n"
           "  --window WxH           window size in pixels (default: the largest 2:3 size up to 90%\n"
           "                         of the screen's height; headless 480x720)\n"
           "  --realtime             headless: the host's frames come on the real clock\n"
           "  --scene NAME           start in the named screen after the launch\n"
           "  --privacy-url URL      the privacy-policy page the main menu opens (https://HOST/...)\n"
           "  --assets DIR           an asset pack looked up before the built-in ones\n"
           "  --assets-zip FILE      the whole pack from a zip file, read as an app reads its package\n"
           "  --keep-going           a script goes on past error lines; it exits 1 at its end if\n"
           "                         there were any (a step that cannot be played still stops it)\n"
           "  --seed N               seed everything the game draws at random (default: a fresh\n"
           "                         seed, written on the trace's first line)\n"
           "  --ads card|auto|off    the window's ad card: closed by a click, closing itself after\n"
           "                         a 3 s countdown (default), or never shown\n"
           "  --record FILE          write what the player does as a script --script replays\n"
           "  --parental-gate        a grown-up holds a button for 3 s before the privacy page\n"
           "                         opens and before an exit dialog's \"yes\" quits\n"
           "  --audio FILE           headless: write the run's mixed sound as a WAV file\n"
           "  --host-rate N          the host's frames a second (default: 60 in a window, headless\n"
           "                         30); the game keeps its own 30 steps a second at any rate\n"
           "  --host-jitter MS       each host frame off by up to MS milliseconds, at random from\n"
           "                         the seed (default 0)\n"
           "  --fit exact|letterbox  the design stretched to the window (default), or scaled evenly\n"
           "                         and centred in the safe area, bands in its edges' colours\n"
           "  --insets L,T,R,B       the safe area's insets in window pixels (under letterbox)\n"
           "Headless without --script it plays the whole-game walkthrough (with --scene: 10 game\n"
           "seconds of that screen) and writes a picture of every scene and the trace into out/.\n";
}

// A variable set to "" counts as unset. With neither variable usable, the result is relative to
// the working directory. The folder is only named here, not created.
std::string defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/bobbinfair";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/bobbinfair";
    return ".bobbinfair-data";
}

// An explicit 0 is kept, as only a negative value means the default. The division drops the
// remainder, so heights of 720 and 725 both give 72. It uses the height options holds at the time
// of the call.
int bannerHeightFor(const RunOptions& options) {
    return options.bannerHeight >= 0 ? options.bannerHeight : options.height / 10;
}

}  // namespace desktop
