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
#include "tests/story/story_fixture.h"

namespace chores_test {

template <class Scene>
class ChoresFixture : public story_test::StoryFixture<Scene> {
protected:
    using Base = story_test::StoryFixture<Scene>;
    using Base::at;
    using Base::context_;
    using Base::driver_;
    using Base::mark;
    using Base::mark_;
    using Base::node;
    using Base::framesFor;
    using Base::effects;
    using Base::texts;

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
    // The animations played on the timelines of `file`, in order.
    std::vector<std::string> playedOn(const std::string& file) {
        std::vector<std::string> out;
        for (const auto& e : driver_.events.events("anim"))
            if (e.text("timeline") == file) out.push_back(e.text("name"));
        return out;
    }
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

};

}  // namespace chores_test
