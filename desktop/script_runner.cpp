/*
 * Plays the steps of a parsed script in order on a session and stops at the first that fails. Each
 * step is turned into session calls, with node targets looked up at that moment, and the trace's
 * error count before and after it tells which errors are its own. The expect-error steps that
 * follow are consumed together with it, so one index walks the list for both the playing and the
 * claiming. Failures come back as a script line and a message.
 */
#include "desktop/script_runner.h"

#include <algorithm>

#include "desktop/frame_shot.h"
#include "desktop/session.h"
#include "desktop/trace_writer.h"
#include "desktop/tree_dump.h"
#include "engine/nodes/node_path.h"
#include "engine/nodes/scene.h"

namespace desktop {

namespace {

using Kind = Step::Kind;

// Where a target is on screen now; false with the reason when its node is not in the running scene.
bool locate(Session& session, const Target& target, engine::Point& at, std::string& why) {
    if (!target.isNode) {
        at = target.point;
        return true;
    }
    engine::Node* scene = session.stage().running();
    engine::Node* node = engine::findTarget(scene, target.path);
    if (!node) {
        why = "no node " + target.text() + " in the running scene (" + session.runningScreen() + ")";
        return false;
    }
    // Measured when the step plays, so a node that has moved since an earlier step is touched
    // where it is now.
    at = engine::centreOnScreen(node);
    return true;
}

// Only the four single-touch kinds are passed in, so the default stands for Down.
TouchPhase phaseOf(Kind kind) {
    switch (kind) {
        case Kind::Move: return TouchPhase::Move;
        case Kind::Up: return TouchPhase::Up;
        case Kind::Cancel: return TouchPhase::Cancel;
        default: return TouchPhase::Down;
    }
}

// Runs one step; false with the reason when it fails.
bool play(Session& session, const Step& step, std::string& why) {
    engine::Point from, to;
    switch (step.kind) {
        case Kind::Wait: session.wait(step.seconds); return true;
        case Kind::Tap:
            if (!locate(session, step.from, from, why)) return false;
            // Each touch also asks the session for a frame, so the game sees the press before the
            // release. The release goes to the same point even if the node moves in between.
            session.touch(TouchPhase::Down, from);
            session.touch(TouchPhase::Up, from);
            return true;
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
        case Kind::Cancel:
            if (!locate(session, step.from, from, why)) return false;
            session.touch(phaseOf(step.kind), from);
            return true;
        case Kind::Drag:
            // Both ends are found before the finger goes down, so a missing second target fails
            // the step without leaving a touch held.
            if (!locate(session, step.from, from, why) || !locate(session, step.to, to, why)) return false;
            session.touch(TouchPhase::Down, from);
            // Counting from 1 to the step count skips the start, which Down has already touched,
            // and ends on the target: from x 100 to x 200 in 10 steps the moves are at 110, 120
            // and so on to 200, where Up follows.
            for (int i = 1; i <= step.steps; ++i)
                session.touch(TouchPhase::Move, from + (to - from) * (static_cast<float>(i) / step.steps));
            session.touch(TouchPhase::Up, to);
            return true;
        case Kind::Key: session.key(step.key); return true;
        // Unlike a touch or a key this asks for no frame, so game time does not advance until a
        // later step runs one.
        case Kind::Host: session.deliver(step.text); return true;
        case Kind::Background: session.background(); return true;
        case Kind::Foreground: session.foreground(); return true;
        case Kind::Shot: return writeShot(session, step.text, why);
        case Kind::Dump: return writeDump(session.stage().running(), step.text, why);
        case Kind::ExpectError: return true;   // claimed with the step before it
        case Kind::ExpectScene: {
            const std::string running = session.runningScreen();
            if (running == step.text) return true;
            why = "expected the scene " + step.text + ", but " +
                  (running.empty() ? std::string("no scene") : running) + " is running";
            return false;
        }
    }
    return true;
}

// The errors a step reported, claimed one by one by the expect-error steps right after it.
// False with the failing line when an expect-error finds no error of its text, or (unless the
// run keeps going) when an error is left that none claimed.
bool claimErrors(const TraceWriter& trace, int from, const std::vector<Step>& steps, size_t& next, int reporter,
                 bool keepGoing, ScriptFailure& failure) {
    // A copy of this step's lines, so that each claim can remove its own: two equal errors need
    // two expect-error steps.
    std::vector<std::string> reported;
    for (int i = from; i < trace.errors(); ++i) reported.push_back(trace.error(i));
    // `next` is the caller's own index, so the steps claimed here are not played again.
    for (; next < steps.size() && steps[next].kind == Kind::ExpectError; ++next) {
        const Step& expect = steps[next];
        // The first line containing the text is taken, so order matters: with "bad sound" and
        // "bad" reported, expecting "bad" first uses up "bad sound", and expecting "bad sound"
        // after it then fails.
        auto match = std::find_if(reported.begin(), reported.end(),
                                  [&](const std::string& line) { return line.find(expect.text) != std::string::npos; });
        // An expectation that is not met fails the script even when the run keeps going; only
        // unclaimed errors are forgiven below.
        if (match == reported.end()) {
            failure.line = expect.line;
            failure.message = "expected an error containing \"" + expect.text + "\", but " +
                              (reported.empty() ? std::string("the step before reported none")
                                                : "the step before reported only: " + reported.front());
            return false;
        }
        reported.erase(match);
        ++failure.claimed;
    }
    if (reported.empty() || keepGoing) return true;
    failure.line = reporter;
    failure.message = (reporter > 0 ? "an error was reported: " : "an error was reported at the launch: ") +
                      reported.front();
    return false;
}

}  // namespace

bool runScript(Session& session, const TraceWriter& trace, const std::vector<Step>& steps,
               ScriptFailure& failure, bool keepGoing, int launchErrors) {
    size_t i = 0;
    // The launch is the step before the first: a script may begin by claiming its errors.
    if (launchErrors >= 0 && !claimErrors(trace, launchErrors, steps, i, 0, keepGoing, failure)) return false;
    while (i < steps.size()) {
        const Step& step = steps[i++];
        // Looked at before a step, not after it: a wait cut short by the game's end still
        // succeeds, and a game that ends during the last step passes.
        if (session.stopped()) {
            failure.line = step.line;
            failure.message = session.gameEnded()
                                  ? "the game ended (status " + std::to_string(session.stage().exitStatus()) +
                                        ") before this step"
                                  : "the window was closed before this step";
            return false;
        }
        // Error indices from here on belong to this step: with 2 before and 4 after, it answers
        // for errors 2 and 3.
        const int errorsBefore = trace.errors();
        std::string why;
        // A step that fails by itself returns its own reason at once, and the errors it reported
        // are not looked at.
        if (!play(session, step, why)) {
            failure.line = step.line;
            failure.message = why;
            return false;
        }
        if (!claimErrors(trace, errorsBefore, steps, i, step.line, keepGoing, failure)) return false;
    }
    return true;
}

}  // namespace desktop
