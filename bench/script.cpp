/*
 * Plays a small text script on a benchmark game by turning its lines into calls on the game's
 * driver. playScript cuts the text into lines and passes each verb, with the stream holding the
 * rest of its line, to step, which has targetPoint turn targets into points. A failure comes back
 * as false with the reason in `why`, and the first one ends the script.
 */
#include "bench/script.h"

#include <sstream>
#include <vector>

#include "bench/bench_game.h"
#include "engine/nodes/node_path.h"
#include "engine/nodes/scene.h"

namespace bench {

bool targetPoint(BenchGame& game, const std::string& target, engine::Point& out, std::string& why) {
    if (!target.empty() && target[0] == '@') {
        // The node is looked up when the step runs, so it must already be in the running scene by
        // then.
        engine::Node* node = engine::findTarget(game.stage().running(), target.substr(1));
        if (!node) {
            why = "no node " + target.substr(1) + " in " + game.runningScreen();
            return false;
        }
        out = engine::centreOnScreen(node);
        return true;
    }
    float x = 0, y = 0;
    char comma = 0;
    std::istringstream in(target);
    // The middle read accepts any character, so it is compared with ',' afterwards: "320,300"
    // passes, "320;300" does not.
    if (!(in >> x >> comma >> y) || comma != ',') {
        why = "bad target \"" + target + "\"";
        return false;
    }
    out = {x, y};
    return true;
}

namespace {

bool step(BenchGame& game, std::istringstream& words, const std::string& verb, std::string& why) {
    drive::Driver& driver = game.driver();
    if (verb == "wait") {
        double seconds = 0;
        if (!(words >> seconds)) return why = "wait needs seconds", false;
        driver.wait(seconds);
        return true;
    }
    if (verb == "key") {
        std::string which;
        words >> which;
        if (which != "back") return why = "unknown key " + which, false;
        driver.key(engine::Key::Back);
        return true;
    }
    std::string first;
    engine::Point a;
    if (!(words >> first)) return why = verb + " needs a target", false;
    if (!targetPoint(game, first, a, why)) return false;
    if (verb == "tap") driver.tap(a);
    else if (verb == "down") driver.down(a);
    else if (verb == "move") driver.move(a);
    else if (verb == "up") driver.up(a);
    else if (verb == "cancel") driver.cancel(a);
    else if (verb == "drag") {
        std::string second;
        engine::Point b;
        if (!(words >> second)) return why = "drag needs two targets", false;
        if (!targetPoint(game, second, b, why)) return false;
        int steps = 10;
        // With no count on the line, the read meets the end before touching steps, so 10 stands.
        words >> steps;
        driver.drag(a, b, steps);
    } else {
        return why = "unknown step " + verb, false;
    }
    return true;
}

}  // namespace

bool playScript(BenchGame& game, const std::string& steps, std::string& why) {
    std::istringstream lines(steps);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string verb;
        if (!(words >> verb)) continue;
        if (!step(game, words, verb, why)) {
            why = "line " + std::to_string(number) + " (" + line + "): " + why;
            return false;
        }
    }
    return true;
}

}  // namespace bench
