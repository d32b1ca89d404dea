// The desktop runner's walkthrough parser, fed any text.
//
// The promise: a text either parses into steps, each from a line of the text and in the order of
// the lines, or is refused with the number of a line it has and one line of reason. A step that
// parsed reads back the same: its targets print as text that parses to the same target. No step
// and no reason holds a control character, a wait's frames fit an int, and a host step's text,
// traced as the runner traces it, is one line of valid UTF-8 JSON.
#include <jansson.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "desktop/script.h"
#include "engine/trace/trace.h"

namespace {

[[noreturn]] void broken(const std::string& what) {
    std::fprintf(stderr, "script property broken: %s\n", what.c_str());
    std::abort();
}

int lineCount(const std::string& text) {
    int lines = text.empty() ? 0 : 1;
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '\n') ++lines;
    return lines;
}

bool touches(desktop::Step::Kind kind) {
    using K = desktop::Step::Kind;
    return kind == K::Tap || kind == K::Down || kind == K::Move || kind == K::Up || kind == K::Cancel || kind == K::Drag;
}

// A target printed as text and parsed back, through a one-step script.
void expectTargetReadsBack(const desktop::Target& target) {
    if (!target.isNode && (!std::isfinite(target.point.x) || !std::isfinite(target.point.y)))
        broken("a point target that is not finite");
    std::vector<desktop::Step> again;
    desktop::ScriptError error;
    if (!desktop::parseScript("tap " + target.text(), again, error) || again.size() != 1)
        broken("the target \"" + target.text() + "\" does not parse back: " + error.message);
    const desktop::Target& back = again[0].from;
    if (back.isNode != target.isNode || (target.isNode && back.path != target.path))
        broken("the target \"" + target.text() + "\" reads back as another");
}

bool hasControl(const std::string& text, bool tabs) {
    for (unsigned char c : text)
        if ((c < 0x20 && !(tabs && c == '\t')) || c == 0x7f) return true;
    return false;
}

void expectTracedAsJson(const std::string& text) {
    engine::Event event;
    event.ev = "host-in";
    event.fields = {engine::Field::str("text", text)};
    const std::string line = event.json();
    json_error_t error;
    json_t* read = json_loadb(line.data(), line.size(), 0, &error);
    if (!read || line.find('\n') != std::string::npos)
        broken("a host step traces as a line that is not valid UTF-8 JSON: " + std::string(error.text));
    json_decref(read);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<desktop::Step> steps;
    desktop::ScriptError error;
    const int lines = lineCount(text);
    if (!desktop::parseScript(text, steps, error)) {
        if (error.line < 1 || error.line > lines) broken("a refusal names line " + std::to_string(error.line));
        if (error.message.empty() || hasControl(error.message, false))
            broken("a refusal without one line of reason");
        return 0;
    }
    int previous = 0;
    for (const desktop::Step& step : steps) {
        if (step.line <= previous || step.line > lines) broken("steps out of the order of their lines");
        previous = step.line;
        if (step.kind == desktop::Step::Kind::Wait && !(step.seconds >= 0 && step.seconds * 30 < INT_MAX))
            broken("a wait whose frames do not fit an int");
        if (hasControl(step.text, true) || hasControl(step.from.path, false) || hasControl(step.to.path, false))
            broken("a step that holds a control character");
        if (step.kind == desktop::Step::Kind::Host) expectTracedAsJson(step.text);
        if (step.kind == desktop::Step::Kind::Drag && step.steps < 1) broken("a drag of no steps");
        if (touches(step.kind)) expectTargetReadsBack(step.from);
        if (step.kind == desktop::Step::Kind::Drag) expectTargetReadsBack(step.to);
    }
    return 0;
}
