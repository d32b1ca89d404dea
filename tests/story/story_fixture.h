#pragma once
// What every story-scene test starts from: a fresh engine running one story scene, its clock
// counted in frames from a mark, and what the trace saw.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/nodes/scene.h"
#include "shell/scene_directory.h"
#include "tests/menus/menus_fixture.h"

namespace story_test {

template <class Scene>
class StoryFixture : public menus_test::MenusFixture {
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

    // Back opens the exit dialog, which holds the touches from that frame on.
    void openExitDialog() {
        back();
        ASSERT_TRUE(keys::touchStateParentScene.get()) << "the exit dialog did not take the touches";
    }

    // --- what was seen ---------------------------------------------------------------------
    size_t count(const char* ev, const char* field, const std::string& value) {
        size_t n = 0;
        for (const std::string& text : texts(ev, field)) n += text == value;
        return n;
    }
    size_t played(const std::string& sound) { return count("effect", "file", sound); }
    size_t animated(const std::string& animation) { return count("anim", "name", animation); }

    long mark_ = 0;
};

}  // namespace story_test
