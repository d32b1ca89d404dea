/*
 * Turns walkthrough text into a list of steps, one line at a time, stopping at the first bad one.
 * A line passes the length and control character checks, loses its comment and outer spaces, and
 * is split into a command name and the rest. The name picks a row of the command table, whose
 * shape tells parseArguments how to read the rest. Helpers hand back a reason, which parseScript
 * pairs with the line number. Node paths are checked for form only; they are looked up when the
 * step is played.
 */
#include "desktop/script.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace desktop {

namespace {

using Kind = Step::Kind;

// What each command takes after its name.
enum class Shape { Seconds, OneTarget, TwoTargets, KeyName, RawText, Nothing, Word };

struct CommandRow {
    const char* name;
    Kind kind;
    Shape shape;
};

// parseScript compares names exactly, case included, and keeps the last row that matches, so names
// must stay distinct. A new command needs a row here and a case in the runner's play.
const CommandRow Commands[] = {
    {"wait", Kind::Wait, Shape::Seconds},
    {"tap", Kind::Tap, Shape::OneTarget},
    {"down", Kind::Down, Shape::OneTarget},
    {"move", Kind::Move, Shape::OneTarget},
    {"up", Kind::Up, Shape::OneTarget},
    {"cancel", Kind::Cancel, Shape::OneTarget},
    {"drag", Kind::Drag, Shape::TwoTargets},
    {"key", Kind::Key, Shape::KeyName},
    {"host", Kind::Host, Shape::RawText},
    {"background", Kind::Background, Shape::Nothing},
    {"foreground", Kind::Foreground, Shape::Nothing},
    {"shot", Kind::Shot, Shape::Word},
    {"dump", Kind::Dump, Shape::Word},
    {"expect-scene", Kind::ExpectScene, Shape::Word},
    {"expect-error", Kind::ExpectError, Shape::RawText},
};

struct KeyRow {
    const char* name;
    engine::Key key;
};

// The engine reports Escape as the Back key.
const KeyRow Keys[] = {{"back", engine::Key::Back}, {"escape", engine::Key::Back}, {"backspace", engine::Key::Backspace}};

// The line up to the first '#' that is not inside a double-quoted string.
std::string withoutComment(const std::string& line) {
    // A backslash counts only inside quotes: in host {"a":"\"#"} # note the first # is still text
    // and the second starts the comment. After an unclosed quote the rest of the line is kept.
    bool quoted = false, escaped = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (escaped) escaped = false;
        else if (quoted && c == '\\') escaped = true;
        else if (c == '"') quoted = !quoted;
        else if (c == '#' && !quoted) return line.substr(0, i);
    }
    return line;
}

std::string trimmed(const std::string& text) {
    const char* space = " \t\r\n";
    size_t first = text.find_first_not_of(space);
    // Without this, a blank text would pass npos to substr, which throws.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

bool parseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtod sets errno but does not clear it, so an old ERANGE would refuse a good number.
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    // The whole word must be used up, so "3s" fails; strtod accepts "inf" and "nan", and isfinite
    // refuses them.
    return end == text.c_str() + text.size() && errno != ERANGE && std::isfinite(out);
}

// A word of the line as a message quotes it: in quotes, and cut (on a character boundary) when long.
std::string quoted(const std::string& word) {
    constexpr size_t Longest = 64;
    if (word.size() <= Longest) return "\"" + word + "\"";
    // In UTF-8 the bytes 10xxxxxx continue a character. With a two-byte character at bytes 63 and
    // 64, byte 64 is such a byte, so the cut moves back to 63 and drops the character whole.
    size_t cut = Longest;
    while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;
    return "\"" + word.substr(0, cut) + "...\" (" + std::to_string(word.size()) + " bytes)";
}

// One line without its line break. False at the end of the text; `tooLong` when the line goes on
// past MaxLineBytes, and then the rest of it is not read.
bool readLine(std::istream& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    // Reading the buffer directly does not set the stream's own end flag, so callers must go by
    // the return value.
    std::streambuf* text = in.rdbuf();
    if (!text) return false;
    bool any = false;
    for (int c; (c = text->sbumpc()) != std::char_traits<char>::eof();) {
        any = true;
        if (c == '\n') return true;
        // The line break is looked for first, so a line of exactly MaxLineBytes passes and one
        // byte more is too long.
        if (line.size() == MaxLineBytes) {
            tooLong = true;
            return true;
        }
        line += static_cast<char>(c);
    }
    // True for a last line that has no line break; the next call then reads nothing and returns
    // false.
    return any;
}

// The first control character of a line, other than tabs and the carriage return that ends a
// line of a file written with CR LF; -1 when none.
int controlCharacter(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i) {
        // Unsigned, since bytes of UTF-8 text from 0x80 up could otherwise be negative and count
        // as below 0x20.
        const auto c = static_cast<unsigned char>(line[i]);
        if (c == '\r' && i + 1 == line.size()) break;
        if ((c < 0x20 && c != '\t') || c == 0x7f) return c;
    }
    return -1;
}

bool parseTarget(const std::string& text, Target& out, std::string& why) {
    if (text[0] == '@') {
        out.isNode = true;
        out.path = text.substr(1);
        // '#' and '"' would start a comment or a quoted string when the line is read again.
        if (out.path.empty() || out.path.front() == '/' || out.path.back() == '/' ||
            out.path.find("//") != std::string::npos || out.path.find_first_of("#\"") != std::string::npos) {
            why = quoted(text) + " is not a node path (@name/name/...)";
            return false;
        }
        return true;
    }
    // Splits at the first comma, so "1,2,3" fails on "2,3". The FLT_MAX checks must come before
    // the casts below: converting a double beyond the range of float is undefined.
    size_t comma = text.find(',');
    double x = 0, y = 0;
    if (comma == std::string::npos || !parseNumber(text.substr(0, comma), x) ||
        !parseNumber(text.substr(comma + 1), y) || std::fabs(x) > FLT_MAX || std::fabs(y) > FLT_MAX) {
        why = quoted(text) + " is not a target (X,Y in design points or @node/path)";
        return false;
    }
    out.point = engine::Point(static_cast<float>(x), static_cast<float>(y));
    return true;
}

// Fills `step` from the words after the command; false with the reason when they do not fit.
bool parseArguments(const CommandRow& command, const std::string& rest, Step& step, std::string& why) {
    std::vector<std::string> args = words(rest);
    // The cases call this before they index args, which may be shorter than they need. RawText
    // leaves args alone and takes rest, which keeps the spacing inside the text.
    auto count = [&](size_t least, size_t most, const char* what) {
        if (args.size() >= least && args.size() <= most) return true;
        why = std::string(command.name) + " expects " + what;
        return false;
    };
    switch (command.shape) {
        case Shape::Seconds:
            if (!count(1, 1, "SECONDS")) return false;
            // The message spells the limit out, so it must change together with MaxWaitSeconds.
            if (!parseNumber(args[0], step.seconds) || step.seconds < 0 || step.seconds > MaxWaitSeconds) {
                why = quoted(args[0]) + " is not a number of seconds from 0 to 86400";
                return false;
            }
            return true;
        case Shape::OneTarget:
            return count(1, 1, "one TARGET") && parseTarget(args[0], step.from, why);
        case Shape::TwoTargets:
            if (!count(2, 3, "TARGET TARGET [STEPS]") || !parseTarget(args[0], step.from, why) ||
                !parseTarget(args[1], step.to, why))
                return false;
            if (args.size() == 3) {
                double steps = 0;
                // Read as a double so that "2.5" is refused rather than cut to 2; "1e2" passes as
                // 100.
                if (!parseNumber(args[2], steps) || steps < 1 || steps > 10000 || steps != std::floor(steps)) {
                    why = quoted(args[2]) + " is not a number of steps (1 to 10000)";
                    return false;
                }
                step.steps = static_cast<int>(steps);
            }
            return true;
        case Shape::KeyName:
            if (!count(1, 1, "back, escape or backspace")) return false;
            for (const KeyRow& row : Keys)
                if (args[0] == row.name) {
                    step.key = row.key;
                    return true;
                }
            why = "unknown key " + quoted(args[0]) + " (back, escape or backspace)";
            return false;
        case Shape::RawText:
            step.text = trimmed(rest);
            if (step.text.empty())
                why = command.kind == Kind::Host ? "host expects the JSON text to deliver" : "expect-error expects the TEXT of the error";
            return !step.text.empty();
        case Shape::Nothing:
            return count(0, 0, "nothing after it");
        case Shape::Word:
            if (!count(1, 1, command.kind == Kind::ExpectScene ? "a scene NAME" : "a FILE")) return false;
            step.text = args[0];
            return true;
    }
    return false;
}

}  // namespace

std::string Target::text() const {
    if (isNode) return "@" + path;
    std::ostringstream out;
    out << point.x << "," << point.y;
    return out.str();
}

bool parseScript(const std::string& text, std::vector<Step>& steps, ScriptError& error) {
    std::istringstream in(text);
    return parseScript(in, steps, error);
}

// Adds to steps without clearing it, so after a failure the steps before the bad line are still
// there.
bool parseScript(std::istream& in, std::vector<Step>& steps, ScriptError& error) {
    int number = 0;
    std::string raw;
    for (bool tooLong = false; readLine(in, raw, tooLong);) {
        ++number;
        // Set before the checks so that a failure names this line; blank and comment lines count
        // too.
        error.line = number;
        if (tooLong) {
            error.message = "the line is longer than " + std::to_string(MaxLineBytes) + " bytes";
            return false;
        }
        // Checked on the raw line, so a control character inside a comment is refused as well. A
        // NUL byte comes back as 0, hence >= 0.
        if (int c = controlCharacter(raw); c >= 0) {
            char code[16];
            std::snprintf(code, sizeof code, "0x%02x", static_cast<unsigned>(c));
            error.message = std::string("the line holds the control character ") + code;
            return false;
        }
        std::string line = trimmed(withoutComment(raw));
        if (line.empty()) continue;
        // With no gap, as in "background", substr(0, npos) gives the whole line and rest is empty.
        size_t gap = line.find_first_of(" \t");
        std::string name = line.substr(0, gap);
        std::string rest = gap == std::string::npos ? "" : line.substr(gap + 1);
        const CommandRow* command = nullptr;
        for (const CommandRow& row : Commands)
            if (name == row.name) command = &row;
        Step step;
        step.line = number;
        std::string why;
        if (!command) why = "unknown step " + quoted(name);
        else step.kind = command->kind;
        if (!command || !parseArguments(*command, rest, step, why)) {
            error.message = why;
            return false;
        }
        steps.push_back(std::move(step));
    }
    error.line = 0;
    return true;
}

}  // namespace desktop
