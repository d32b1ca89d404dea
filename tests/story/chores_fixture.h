#pragma once
// A fresh engine running story scene 1 or 2, and a player that does each task the way a child
// does: waiting for its hint, then tapping it, rubbing the spots or dragging things where they go.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/nodes/node.h"
#include "shell/scene_directory.h"
#include "story/game_play_scene1.h"
#include "story/game_play_scene2.h"
#include "tests/menus/menus_fixture.h"

namespace chores_test {

template <class Scene>
class ChoresFixture : public menus_test::MenusFixture {
protected:
    void open(const std::string& className) {
        context_.stage.runFirst(newScene(className));
        mark();
    }

    Scene* scene() {
        if (engine::Scene* running = context_.stage.running())
            for (engine::Node* child : running->children())
                if (auto* found = dynamic_cast<Scene*>(child)) return found;
        return nullptr;
    }

    // --- time, in frames from a mark -------------------------------------------------------
    static long framesFor(double seconds) { return static_cast<long>(std::ceil(seconds * 30 - 1e-6)); }
    void mark() { mark_ = context_.stage.frames(); }
    double sinceMark() const { return double(context_.stage.frames() - mark_) / 30.0; }
    void until(double seconds) {
        const long target = mark_ + framesFor(seconds);
        while (context_.stage.frames() < target) driver_.frames(1);
    }
    // Waits until `flag` is set, at most `seconds` after the mark (the frames of a tap of slack),
    // then marks the clock.
    void untilSet(const bool& flag, double seconds, const std::string& what) {
        const long limit = mark_ + framesFor(seconds) + 3;
        while (!flag && context_.stage.frames() < limit) driver_.frames(1);
        ASSERT_TRUE(flag) << what << " is not ready " << seconds << " s after its cue";
        mark();
    }
    // The flag is still clear one frame before `seconds` after the mark, and set at `seconds`.
    void expectSetAt(const bool& flag, double seconds, const std::string& what) {
        const long target = mark_ + framesFor(seconds);
        while (context_.stage.frames() < target - 1) driver_.frames(1);
        EXPECT_FALSE(flag) << what << " is ready before " << seconds << " s";
        driver_.frames(1);
        EXPECT_TRUE(flag) << what << " is not ready at " << seconds << " s";
        mark();
    }

    // --- what was seen ---------------------------------------------------------------------
    size_t count(const char* ev, const char* field, const std::string& value) {
        size_t n = 0;
        for (const std::string& text : texts(ev, field)) n += text == value;
        return n;
    }
    size_t played(const std::string& sound) { return count("effect", "file", sound); }
    size_t animated(const std::string& animation) { return count("anim", "name", animation); }
    // Game time of the first event `ev` whose field reads `value` at or after `from`; -1 if none.
    double firstAt(const char* ev, const char* field, const std::string& value, double from) {
        for (const auto& e : driver_.events.events(ev))
            if (e.t >= from - 1e-9 && e.text(field) == value) return e.t;
        return -1;
    }
    std::vector<std::string> sounds(const std::string& prefix) {
        std::vector<std::string> out;
        for (const std::string& file : effects())
            if (file.compare(0, prefix.size(), prefix) == 0) out.push_back(file);
        return out;
    }
    std::vector<std::string> errors() { return texts("error", "text"); }
    // The pictures code gave the nodes whose path ends with "/" + `name`, in order.
    std::vector<std::string> picturesOn(const std::string& name) {
        std::vector<std::string> out;
        const std::string suffix = "/" + name;
        for (const auto& e : driver_.events.events("texture")) {
            const std::string n = e.text("node");
            if (n.size() >= suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(e.text("file"));
        }
        return out;
    }

    // --- hands -----------------------------------------------------------------------------
    // Moves the held tool over the spot, a little to and fro, `moves` times.
    void rubOver(const std::string& spot, int moves) {
        const engine::Point centre = at(spot);
        for (int i = 0; i < moves; ++i) driver_.move(centre + engine::Point(i % 2 ? 6.0f : -6.0f, 0));
    }
    // Picks the tool up and rubs each spot clean in turn until the tool is done.
    void cleanWith(const std::string& tool, const std::vector<std::string>& spots, const story::RubTool& row) {
        driver_.down(at(tool));
        for (const std::string& spot : spots) {
            engine::Node* dirt = node(spot);
            for (int i = 0; i < 200 && row.ready && dirt->opacity() > 99; ++i) {
                const long before = context_.stage.frames();
                rubOver(spot, 1);
                if (!row.ready) mark_ = before;  // the clock of what follows starts at that move
            }
        }
        ASSERT_FALSE(row.ready) << tool << " is not done";
        driver_.up({320, 480});
    }
    // Drags a thing onto a place in small steps and lets go there.
    void dragOnto(const std::string& thing, const std::string& place) { driver_.drag(at(thing), at(place), 6); }

    long mark_ = 0;
};

}  // namespace chores_test
