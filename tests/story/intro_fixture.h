#pragma once
// A fresh engine running the intro, and a player that walks the morning the way a child does:
// waiting for each hint, then tapping or rubbing the tool it points at.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/nodes/node.h"
#include "shell/scene_directory.h"
#include "story/game_play_scene_intro.h"
#include "tests/story/story_fixture.h"

namespace intro_test {

class IntroFixture : public story_test::StoryFixture<GamePlaySceneIntro> {
protected:
    void open() { StoryFixture::open("GamePlaySceneIntro"); }

    engine::Node* face(const std::string& name) { return node("part2/girl/mainBone/faceBone/" + name); }

    // --- tools -----------------------------------------------------------------------------
    // Picks the tool up and makes `moves` moves over the work zone (each one a working move).
    void rub(const std::string& tool, int moves) {
        driver_.down(at(tool));
        work(moves);
    }
    void work(int moves) {
        const engine::Point zone = at("part2/rect");
        for (int i = 0; i < moves; ++i) driver_.move(zone + engine::Point(i % 2 ? 8.0f : -8.0f, 0));
    }
    // Keeps rubbing the held tool until it completes; gives the number of working moves.
    int rubToEnd(const story::RubTool& tool, int limit = 400) {
        int moves = 0;
        while (tool.ready && moves < limit) {
            work(1);
            ++moves;
        }
        return moves;
    }
    void lift() { driver_.up(at("part2/rect")); }

public:
    // --- the morning, task by task (public, so tests can name the steps in a table) --------
    void toLoading() { driver_.wait(1.0); }
    void toOpening() { driver_.wait(5.0); }
    void toClock() {
        until(8.17);
        ASSERT_TRUE(scene()->clockReady);
    }
    void toSoap() {
        ASSERT_NO_FATAL_FAILURE(toClock());
        mark();
        driver_.tap(at("clockRect"));
        untilSet(scene()->soap.ready, 2.0, "the soap");
    }
    void toSoapHeld() {
        ASSERT_NO_FATAL_FAILURE(toSoap());
        rub("part2/soap", 3);
    }
    void toShower() {
        ASSERT_NO_FATAL_FAILURE(toSoap());
        driver_.down(at("part2/soap"));
        rubToEnd(scene()->soap);
        mark();
        lift();
        untilSet(scene()->showerReady, 2.0, "the shower");
    }
    void toTowel() {
        ASSERT_NO_FATAL_FAILURE(toShower());
        mark();
        driver_.tap(at("part2/shower"));
        untilSet(scene()->towel.ready, 3.67, "the towel");
    }
    void toBrush() {
        ASSERT_NO_FATAL_FAILURE(toTowel());
        driver_.down(at("part2/towelW"));
        rubToEnd(scene()->towel);
        mark();
        lift();
        untilSet(scene()->brush.ready, 1.5, "the brush");
    }
    void toGlass() {
        ASSERT_NO_FATAL_FAILURE(toBrush());
        driver_.down(at("part2/brushW"));
        rubToEnd(scene()->brush);
        mark();
        lift();
        untilSet(scene()->glass.ready, 0.5, "the glass");
    }
    void toDressing() {
        ASSERT_NO_FATAL_FAILURE(toGlass());
        rub("part2/glass", 1);
        mark();
        lift();
        untilSet(scene()->dressReady[0], 6.33, "the first dressing button");
    }
};

}  // namespace intro_test
