#pragma once
// A fresh engine running one customer scene (or the selection), and a player that steps an order
// through its gates the way a child would: tapping the tool the hand points at once its gate has
// opened, rubbing the wrinkles, picking designs, colours, needles and threads.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/nodes/sprite.h"
#include "shell/scene_directory.h"
#include "tailoring/customers.h"
#include "tailoring/tailoring_scene.h"
#include "tests/menus/menus_fixture.h"

namespace tailoring_test {

// What the player chooses in one order.
struct Choices {
    int cloth = 0;
    int design = 0;
    int colour = 0;
    int needle = 0;              // -1: tick without picking one
    int thread = 0;              // -1: tick without picking one
    // What a child might do on the way.
    int firstCloth = -1;         // another cloth picked before this one
    int firstNeedle = -1;        // another needle picked before this one
    int releaseIronAfter = 0;    // rubs before the iron is put down once
    bool photoWhileMeasuring = false;
};

inline bool near(engine::Point a, engine::Point b) {
    return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f;
}

class OrderFixture : public menus_test::MenusFixture {
protected:
    // Runs a new scene of that class as the first scene, as a screen switch would.
    void open(const std::string& sceneClass) {
        context_.stage.runFirst(newScene(sceneClass));
        startClock();
    }

    TailoringScene* scene() {
        engine::Scene* running = context_.stage.running();
        if (running)
            for (engine::Node* child : running->children())
                if (auto* found = dynamic_cast<TailoringScene*>(child)) return found;
        return nullptr;
    }

    // --- time, counted in frames from the last tap (or from when the clock was started) ----
    static long framesFor(double seconds) { return static_cast<long>(std::ceil(seconds * 30 - 1e-6)); }
    void startClock() { mark_ = context_.stage.frames(); }
    double sinceMark() const { return double(context_.stage.frames() - mark_) / 30.0; }
    // Runs frames until `seconds` have passed since the mark.
    void until(double seconds) {
        long target = mark_ + framesFor(seconds);
        while (context_.stage.frames() < target) driver_.frames(1);
    }
    // The gate is still shut one frame before `seconds` after the mark, and open at `seconds`.
    void expectOpensAt(bool TailoringScene::*gate, double seconds, const std::string& what) {
        long target = mark_ + framesFor(seconds);
        while (context_.stage.frames() < target - 1) driver_.frames(1);
        EXPECT_FALSE(scene()->*gate) << what << " is open before " << seconds << " s";
        driver_.frames(1);
        EXPECT_TRUE(scene()->*gate) << what << " is shut at " << seconds << " s";
    }

    // The animation starts one frame after `seconds` minus one, and not before.
    void expectAnimAt(const std::string& animation, double seconds) {
        long target = mark_ + framesFor(seconds);
        size_t before = countAnim(animation);
        while (context_.stage.frames() < target - 1) driver_.frames(1);
        EXPECT_EQ(countAnim(animation), before) << animation << " starts before " << seconds << " s";
        driver_.frames(1);
        EXPECT_EQ(countAnim(animation), before + 1) << animation << " does not start at " << seconds << " s";
    }
    size_t countAnim(const std::string& animation) {
        size_t n = 0;
        for (const std::string& name : anims()) n += name == animation;
        return n;
    }

    // --- touches: a tap marks the clock at the frame its touch begins -----------------------
    void tapAt(engine::Point p) {
        startClock();
        driver_.tap(p);
    }
    void tapNode(const std::string& path) { tapAt(at(path)); }

    // Drags a held tool over the wrinkles until its gate closes or `limit` moves were made;
    // gives the number of rubbing moves.
    int rubUntilDone(bool TailoringScene::*gate, int limit = 400) {
        engine::Point centre = at("wrinkles");
        int moves = 0;
        while (scene()->*gate && moves < limit) {
            driver_.move(centre + engine::Point(float(moves % 2 ? 6 : -6), 0));
            ++moves;
        }
        return moves;
    }
    void pickUp(const char* tool) {
        startClock();
        driver_.down(at(tool));
    }
    void letGo() {
        startClock();
        driver_.up(at("wrinkles"));
    }

    // --- the order, step by step ----------------------------------------------------------
    // From a scene just opened to the first gate.
    void throughEntry() {
        ASSERT_NE(scene(), nullptr) << "no customer scene is running";
        until(4.5 + 1.0 / 30);
        ASSERT_FALSE(scene()->entryBlock);
        ASSERT_TRUE(scene()->clothGate);
    }
    // From the rack to the iron's gate.
    void toPressing(const Choices& c) {
        if (c.firstCloth >= 0) {
            tapNode("rackCloth" + std::to_string(c.firstCloth));
            until(1.0);                              // the rack is open again
        }
        tapNode("rackCloth" + std::to_string(c.cloth));
        until(0.6);                                  // "tableClothW" has shown "done"
        ASSERT_TRUE(node("done")->visible());
        tapNode("done");
        until(1.0 + 1.0 / 30);
        ASSERT_TRUE(scene()->measureGate);
        tapNode("tableCloth");
        if (c.photoWhileMeasuring) {
            driver_.wait(1);
            driver_.tap(at("capture"));
        }
        until(5.0);
        ASSERT_TRUE(scene()->clothCutGate);
        tapNode("scissor");
        until(3.67);
        ASSERT_TRUE(scene()->sprayGate);
        tapNode("handShower");
        until(4.0);
        ASSERT_TRUE(scene()->ironGate);
    }
    void pressing(const Choices& c = {}) {
        if (c.releaseIronAfter > 0) {
            pickUp("iron");
            rubUntilDone(&TailoringScene::ironGate, c.releaseIronAfter);
            letGo();
            until(0.5);                              // back at rest, its hint again
        }
        pickUp("iron");
        rubUntilDone(&TailoringScene::ironGate);
        letGo();
        until(1.5);
        ASSERT_TRUE(scene()->straightenerGate);
        pickUp("straightner");
        rubUntilDone(&TailoringScene::straightenerGate);
        letGo();
        until(1.5 + 1.0 / 30);                       // the panel is in and its hint plays
    }
    void tableWork(const Choices& c) {
        ASSERT_NO_FATAL_FAILURE(toPressing(c));
        ASSERT_NO_FATAL_FAILURE(pressing(c));
    }
    void patternWork(const Choices& c) {
        tapNode("part2/gridDress" + std::to_string(c.design));
        tapNode("part2/colourGrid/" + std::to_string(c.colour));
        tapNode("part2/done");
        until(1.0);
        ASSERT_TRUE(scene()->chalkGate);
        tapNode("part2/chalk");
        until(7.66);
        ASSERT_TRUE(scene()->patternCutGate);
        tapNode("part2/scissor");
        until(15.0);
        ASSERT_TRUE(scene()->needleGate);
    }
    void sewing(const Choices& c) {
        if (c.firstNeedle >= 0) tapNode("containerGrid/needle" + std::to_string(c.firstNeedle));
        if (c.needle >= 0) tapNode("containerGrid/needle" + std::to_string(c.needle));
        tapNode("tick");
        until(0.5);
        ASSERT_TRUE(scene()->threadGate);
        if (c.thread >= 0) tapNode("containerGrid/thread" + std::to_string(c.thread));
        tapNode("tick");
        until(1.0);
        ASSERT_TRUE(scene()->sewGate1);
        tapNode("machineRect");
        if (scene()->customer().sewingPasses > 1) {
            until(3.33);
            ASSERT_TRUE(scene()->sewGate2);
            tapNode("machineRect");
        }
        until(9.33);
        ASSERT_TRUE(scene()->moneyGate0);
    }
    void handOver() {
        for (int i = 0; i < 3; ++i) {
            tapNode("money" + std::to_string(i));
            until(1.0);
        }
        ASSERT_TRUE(scene()->bagGate);
        tapNode("shoppingBagFront");
        until(2.34 + 1.0 / 30);                      // dressed, and the popup is up
    }
    void playOrder(const Choices& c) {
        ASSERT_NO_FATAL_FAILURE(throughEntry());
        ASSERT_NO_FATAL_FAILURE(tableWork(c));
        ASSERT_NO_FATAL_FAILURE(patternWork(c));
        ASSERT_NO_FATAL_FAILURE(sewing(c));
        ASSERT_NO_FATAL_FAILURE(handOver());
    }

    // --- what was seen --------------------------------------------------------------------
    // The pictures code set on nodes whose path ends with `suffix`, in order.
    std::vector<std::string> picturesSetOn(const std::string& suffix) {
        std::vector<std::string> out;
        for (const auto& e : driver_.events.events("texture")) {
            const std::string n = e.text("node");
            if (n.size() >= suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(e.text("file"));
        }
        return out;
    }
    std::vector<std::string> errors() { return texts("error", "text"); }

    long mark_ = 0;
};

}  // namespace tailoring_test
