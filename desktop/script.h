#pragma once
// Walkthrough scripts: one step per line, `#` (outside double quotes) starts a comment. A line
// is at most MaxLineBytes long and holds no control character but tabs.
//
//   wait SECONDS                whole frames of 1/30 s, rounded up; at most MaxWaitSeconds
//   tap|down|move|up|cancel TARGET
//   drag TARGET TARGET [STEPS]  STEPS moves (default 10) one frame apart
//   key back|escape|backspace
//   host JSON                   delivered by the host layer on its own thread
//   background | foreground
//   shot FILE | dump FILE
//   expect-scene NAME
//   expect-error TEXT           the step before reported an error line containing TEXT; the
//                               script goes on (any error no expect-error claims stops it)
//
// TARGET is "X,Y" in design points or "@a/b/c", a node path (see engine/nodes/node_path.h).
#include <cstddef>
#include <istream>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/input/listeners.h"

namespace desktop {

struct Target {
    bool isNode = false;
    engine::Point point;       // design points, when not a node
    std::string path;          // "a/b/c", when a node
    std::string text() const;  // as written: "320,480" or "@a/b/c"
};

struct Step {
    enum class Kind { Wait, Tap, Down, Move, Up, Cancel, Drag, Key, Host, Background, Foreground, Shot, Dump, ExpectScene, ExpectError };
    Kind kind = Kind::Wait;
    int line = 0;              // 1-based, in the script file
    double seconds = 0;        // wait
    Target from, to;           // touch steps use `from`; drag both
    int steps = 10;            // drag
    engine::Key key = engine::Key::Back;
    std::string text;          // host JSON, file, scene name, expected error text
};

struct ScriptError {
    int line = 0;
    std::string message;
};

constexpr size_t MaxLineBytes = 1 << 20;   // a host message well beyond any the host sends
constexpr double MaxWaitSeconds = 86400;    // a day of game time

// False and the first bad line when the text is not a valid script. A stream is read a line at a
// time and no further than a bad line, so a huge file costs no more than one line.
bool parseScript(std::istream& in, std::vector<Step>& steps, ScriptError& error);
bool parseScript(const std::string& text, std::vector<Step>& steps, ScriptError& error);

}  // namespace desktop
