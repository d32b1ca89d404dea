/*
 * Loads layouts into a small engine of its own and measures the boxes of their nodes, turning
 * whatever is out of place into lines of text. The two tables near the top say which animations
 * and tools to look at, and checkReach feeds them to one Reach object, hints first and grabs
 * after. For a hint the animation's frame range comes from the layout's JSON, and the timeline is
 * then paused on each frame in turn so that boxes can be compared in world space. A grab is
 * measured on the layout as loaded, with no timeline. The engine context and scene are shared by
 * all the checks, so each one takes its layout out of the scene again before it ends.
 */
#include "tests/assets/reach_check.h"

#include <jansson.h>

#include <algorithm>
#include <memory>

#include "engine/engine.h"
#include "engine/layouts/layout.h"
#include "engine/nodes/node.h"
#include "engine/nodes/node_path.h"
#include "engine/nodes/scene.h"
#include "tailoring/customers.h"
#include "tests/engine/service_fixtures.h"

namespace pack_check {

// The strings here must match the layouts exactly, since they are looked up as written: a renamed
// animation or node shows up as a "no such animation", "no hand" or "no tool" problem. Tools
// listed in one row are checked separately against the same hand and frames.
std::vector<Hint> gameHints() {
    std::vector<Hint> hints = {
        // The intro's bathroom: each tool's hint while it rests.
        {.layout = "introPart2.csb", .hand = "handP", .animation = "ani0", .tools = {"soap"}},
        {.layout = "introPart2.csb", .hand = "handP", .animation = "handIndi2", .tools = {"shower"}},
        {.layout = "introPart2.csb", .hand = "handP", .animation = "ani1", .tools = {"towelBtn"}},
        {.layout = "introPart2.csb", .hand = "handP", .animation = "brushAni", .tools = {"brushWithPaste"}},
        {.layout = "introPart2.csb", .hand = "handP", .animation = "glassAni", .tools = {"glass"}},
        // Scene 1's room.
        {.layout = "scene1.csb", .hand = "handP", .animation = "besomIndi", .tools = {"dustCleaner"}},
        {.layout = "scene1.csb", .hand = "handP", .animation = "wiperIndi", .tools = {"wipper"}},
        {.layout = "scene1.csb", .hand = "handP", .animation = "itemBlinking",
         .tools = {"item0", "item1", "item2", "item3", "item4"}},
        {.layout = "scene1.csb", .hand = "handP", .animation = "combAni", .tools = {"comb"}},
        // Scene 2: the door, then the shop.
        {.layout = "scene2.csb", .hand = "streetHand", .animation = "thumbAni", .tools = {"thumbMachine"}},
        {.layout = "scene2Part2.csb", .hand = "handP", .animation = "besomAni", .tools = {"dustCleaner"}},
        {.layout = "scene2Part2.csb", .hand = "handP", .animation = "wiperAni", .tools = {"wiper"}},
        {.layout = "scene2Part2.csb", .hand = "handP", .animation = "handShowerAni", .tools = {"handShower"}},
        {.layout = "scene2Part2.csb", .hand = "handP", .animation = "towelAni", .tools = {"towel"}},
        {.layout = "scene2Part2.csb", .hand = "handP", .animation = "basketItemBlink",
         .tools = {"basketItem0", "basketItem1", "basketItem2", "basketItem3", "basketItem4"}},
        {.layout = "scene2Part2.csb", .hand = "handP", .animation = "dummyDress0Ani", .tools = {"earthDress0"},
         .elsewhere = {"earthDress1"}},
        {.layout = "scene2Part2.csb", .hand = "handP", .animation = "dummyDress1Ani", .tools = {"earthDress1"}},
        {.layout = "scene2Part2.csb", .hand = "handP", .animation = "toolBoxBlink",
         .tools = {"boxItem0", "boxItem1", "boxItem2", "boxItem3", "boxItem4", "boxItem5", "boxItem6"}},
        {.layout = "scene2Part2.csb", .hand = "handP", .animation = "rackDressUpBtnBlink", .tools = {"btn0"}},
    };
    // The four customers share one shape.
    for (const std::string scene : {"scene3", "scene4", "scene5", "scene6"}) {
        // For "scene3" these become "scene3.csb" and "scene3DesignSelection.csb".
        const std::string order = scene + ".csb", panel = scene + "DesignSelection.csb";
        // Only the animation and its tools vary here; the layout and the hand are filled in below.
        // A name with a slash, such as "containerGrid/needle0", is a node path, which is how a
        // tool inside another node is reached.
        const struct {
            std::string animation;
            std::vector<std::string> tools;
        } table[] = {
            {.animation = "tableClothAni",
             .tools = {"rackCloth0", "rackCloth1", "rackCloth2", "rackCloth3", "rackCloth4", "rackCloth5"}},
            {.animation = "tableClothW", .tools = {"done"}},
            {.animation = "measureAni", .tools = {"tableCloth"}},
            {.animation = "scissorAni", .tools = {"scissor"}},
            {.animation = "handShowerAni", .tools = {"handShower"}},
            {.animation = "ironAni", .tools = {"iron"}},
            {.animation = "straightnerAni", .tools = {"straightner"}},
            {.animation = "machineCome",
             .tools = {"containerGrid/needle0", "containerGrid/needle1", "containerGrid/needle2",
                       "containerGrid/needle3"}},
            {.animation = "tickClick0",
             .tools = {"containerGrid/thread0", "containerGrid/thread1", "containerGrid/thread2"}},
            {.animation = "machineAni", .tools = {"machineRect"}},
            {.animation = "moneyToRMAni", .tools = {"money0", "money1", "money2"}},
            {.animation = "bagAndCustomerBackAni", .tools = {"shoppingBagFront"}},
        };
        for (const auto& row : table)
            hints.push_back({.layout = order, .hand = "handP", .animation = row.animation, .tools = row.tools});
        // Each design has its own pair of hints on the panel: s = 0 gives "chalkAni0" for "chalk"
        // and "scissorAni0" for "scissor". The panel therefore needs both animations for every
        // number below DesignCount, or the missing one is reported.
        for (int s = 0; s < customers::DesignCount; ++s)
            for (const std::string tool : {"chalk", "scissor"})
                hints.push_back(
                    {.layout = panel, .hand = "handP", .animation = tool + "Ani" + std::to_string(s), .tools = {tool}});
    }
    return hints;
}

std::vector<Grab> gameGrabs() {
    std::vector<Grab> grabs = {
        // The shown tool and its hidden twin, which the pick-up tests, share one place.
        {.layout = "introPart2.csb", .tools = {"soap", "towelW", "towelBtn", "brushW", "brushWithPaste", "glass"}},
        {.layout = "scene1.csb",
         .tools = {"dustCleaner", "wipper", "item0", "item1", "item2", "item3", "item4", "comb"}},
        {.layout = "scene2Part2.csb",
         .tools = {"dustCleaner", "wiper", "towel", "basketItem0", "basketItem1", "basketItem2", "basketItem3",
                   "basketItem4", "earthDress0", "earthDress1", "boxItem0", "boxItem1", "boxItem2", "boxItem3",
                   "boxItem4", "boxItem5", "boxItem6"}},
    };
    // These entries repeat per customer scene, so a tool added here must exist in all four
    // layouts.
    for (const std::string scene : {"scene3", "scene4", "scene5", "scene6"})
        grabs.push_back({.layout = scene + ".csb", .tools = {"iron", "straightner"}});
    return grabs;
}

namespace {

// A node's bounds are expressed in its parent's space, so it is the parent's transform, not the
// node's own, that carries them to the world. Using the node's transform would apply its position
// and scale twice. A node without a parent has its bounds returned unchanged.
engine::Box worldBox(engine::Node* node) {
    engine::Node* parent = node->parent();
    return parent ? parent->toWorld().applyToBox(node->bounds()) : node->bounds();
}

engine::Point centre(const engine::Box& box) { return {box.x + box.width / 2, box.y + box.height / 2}; }

const engine::Extent Screen{640, 960};  // the design size, where every layout's root rests

// Keeps one context and one scene alive for a whole run and gathers the problems in the order they
// are found. Both checks follow the same pattern: load a layout, add its root to the scene,
// measure, remove the root.
class Reach {
public:
    explicit Reach(const Pack& pack) {
        context_ = contextFor(pack, writable_.path());
        scene_ = engine::Scene::make();
        context_->stage.runFirst(scene_);
    }

    // Poses the layout at every frame of the hint and compares boxes. A missing animation ends the
    // check before anything is loaded, so there is nothing to take out of the scene on that path.
    void check(const Hint& hint) {
        const std::string where = "scenes/" + hint.layout + ": \"" + hint.animation + "\"";
        int from = 0, to = -1;
        if (!range(hint.layout, hint.animation, from, to)) return problem(where, "no such animation");
        engine::Node* root = engine::loadLayout(hint.layout);
        scene_->add(root);
        // The timeline has to run on this very root, because pausing it at a frame is what moves
        // the nodes measured below.
        engine::Timeline* timeline = engine::loadTimeline(hint.layout);
        root->run(timeline);
        context_->stage.frame();
        engine::Node* hand = engine::findTarget(root, hint.hand);
        // A missing hand does not end the check: the tools are still looked up, so their absence
        // is reported too, while the loops guarded by "hand" are skipped.
        if (!hand) problem(where, "no hand \"" + hint.hand + "\"");
        for (const std::string& name : hint.tools) {
            engine::Node* tool = engine::findTarget(root, name);
            if (!tool) {
                problem(where, "no tool \"" + name + "\"");
                continue;
            }
            bool shown = false;
            // Both ends of the range count, so an animation from 20 to 40 is looked at in 21
            // poses. Frames where the tool is hidden are passed over, and so are those where the
            // hand is hidden or fully transparent, as it covers nothing then.
            for (int frame = from; hand && frame <= to; ++frame) {
                timeline->pauseAt(frame);
                if (!tool->visible()) continue;
                // Set before the hand is looked at, so a tool that is visible while the hand is
                // not still counts as shown.
                shown = true;
                if (!hand->visible() || hand->opacity() == 0) continue;
                // Only the centre matters; the hand may overlap the tool's edge. A 60 x 80 hand
                // centred on (210, 190) spans 180 to 240 and 150 to 230, so it covers a tool
                // centred on (200, 200).
                if (worldBox(hand).contains(centre(worldBox(tool)))) {
                    problem(where, "at frame " + std::to_string(frame) + " the hand \"" + hint.hand +
                                       "\" covers the centre of \"" + name + "\"");
                    // One covered frame is enough, which keeps it to one problem per tool instead
                    // of one per frame.
                    break;
                }
            }
            if (hand && !shown) problem(where, "\"" + name + "\" is never shown while it plays");
        }
        // This pass stands outside the tool loop, so a hand that leaves the screen is reported
        // once per hint however many tools it has.
        for (int frame = from; hand && frame <= to; ++frame) {
            timeline->pauseAt(frame);
            if (!hand->visible() || hand->opacity() == 0) continue;
            const engine::Box box = worldBox(hand);
            // Touching the edge is allowed. A 60-wide hand centred on x = 625 ends at 655, past
            // 640, and is cut off.
            if (box.x < 0 || box.y < 0 || box.right() > Screen.width || box.top() > Screen.height) {
                problem(where, "at frame " + std::to_string(frame) + " the hand \"" + hint.hand +
                                   "\" is cut off at the screen's edge");
                break;
            }
        }
        // The loops above leave the timeline on some later frame, so it goes back to the first one
        // before the starting overlaps are tested.
        timeline->pauseAt(from);
        for (const std::string& name : hint.elsewhere) {
            engine::Node* other = engine::findTarget(root, name);
            if (!other) problem(where, "no node \"" + name + "\"");
            else if (hand && other->visible() && worldBox(hand).intersects(worldBox(other)))
                problem(where, "the hand \"" + hint.hand + "\" starts on \"" + name + "\", not on what it points at");
        }
        root->removeFromParent();
    }

    // No timeline runs here, so the sizes are those of the layout as loaded, including any scaling
    // by the tool's parents.
    void check(const Grab& grab) {
        engine::Node* root = engine::loadLayout(grab.layout);
        scene_->add(root);
        for (const std::string& name : grab.tools) {
            engine::Node* tool = engine::findTarget(root, name);
            if (!tool) {
                problem("scenes/" + grab.layout, "no tool \"" + name + "\"");
                continue;
            }
            const engine::Box box = worldBox(tool);
            const float shorter = std::min(box.width, box.height);
            // Exactly 44 passes. The message drops the fraction, so 43.9 is printed as 43.
            if (shorter < SmallestGrab)
                problem("scenes/" + grab.layout, "\"" + name + "\" is " + std::to_string(int(shorter)) +
                                                     " points on its shorter side, too thin for a child to grab");
        }
        root->removeFromParent();
    }

    std::vector<std::string> problems;

private:
    void problem(const std::string& where, const std::string& what) { problems.push_back(where + ": " + what); }

    // The frames of one animation, from the layout's own document.
    bool range(const std::string& layout, const std::string& animation, int& from, int& to) {
        // When the file can't be read this is null, which jansson's calls accept: the loop then
        // has nothing to visit and the caller reports "no such animation".
        json_t* document = pack_check::readJson(context_->files, layout);
        bool found = false;
        size_t i;
        json_t* a;
        json_array_foreach(json_object_get(document, "animations"), i, a) {
            const char* name = json_string_value(json_object_get(a, "name"));
            if (!name || animation != name) continue;
            // A bound that is missing or not an integer reads as 0. With two animations of the
            // same name, the later one decides the range.
            from = int(json_integer_value(json_object_get(a, "from")));
            to = int(json_integer_value(json_object_get(a, "to")));
            found = true;
        }
        json_decref(document);
        return found;
    }

    // Declared before the context because members are built in this order and destroyed in
    // reverse: the folder exists when the constructor passes its path on, and outlasts the context
    // that writes into it.
    testing_support::TempFolder writable_;
    std::unique_ptr<engine::Context> context_;
    engine::Scene* scene_ = nullptr;
};

}  // namespace

// Problems come back with those of the hints first, then those of the grabs, each in the order
// given; the tests compare them by index.
std::vector<std::string> checkReach(const Pack& pack, const std::vector<Hint>& hints, const std::vector<Grab>& grabs) {
    Reach reach(pack);
    for (const Hint& hint : hints) reach.check(hint);
    for (const Grab& grab : grabs) reach.check(grab);
    return reach.problems;
}

}  // namespace pack_check
