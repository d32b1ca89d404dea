// What the recorder writes for what the game was fed: each input step once its frame has gone by,
// idle frames as one wait that a replay turns back into the same frames.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "desktop/recorder.h"
#include "desktop/script.h"
#include "engine/engine.h"

namespace {

constexpr double Frame = 1.0 / 30;

std::string recorded(const std::function<void(desktop::Recorder&)>& play) {
    engine::Context context;   // a writable folder for the file
    const std::string path = context.files.writableDir() + "rec/session.txt";
    desktop::Recorder recorder(Frame);
    std::string why;
    EXPECT_TRUE(recorder.open(path, "# header\n", why)) << why;
    play(recorder);
    recorder.close();
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

using desktop::TouchPhase;

TEST(Recorder, StepsAfterTheirFrameAndIdleFramesAsOneWait) {
    const std::string text = recorded([](desktop::Recorder& r) {
        for (int i = 0; i < 45; ++i) r.frame();
        r.touch(TouchPhase::Down, engine::Point(320.125f, 480));
        r.frame();
        r.touch(TouchPhase::Move, engine::Point(300, 400));
        r.touch(TouchPhase::Move, engine::Point(1.0f / 3, 200));   // the same frame: one move, the last
        r.frame();
        r.touch(TouchPhase::Up, engine::Point(1.0f / 3, 200));
        r.frame();
        r.scene("MainMenu");
        r.key(engine::Key::Back);
        r.frame();
        r.background();
        r.foreground();
        r.host(R"({"calling_method_name":"returnFromUnity"})");
        r.frame();
        r.frame();
    });
    EXPECT_EQ(text,
              "# header\n"
              "wait 1.500000\n"
              "down 320.125,480\n"
              "move 0.333333343,200\n"
              "up 0.333333343,200\n"
              "# MainMenu\n"
              "key back\n"
              "background\n"
              "foreground\n"
              "host {\"calling_method_name\":\"returnFromUnity\"}\n"
              "wait 0.066666\n");
}

// Every count of idle frames reads back as exactly that many: the wait's seconds are rounded down,
// and a wait runs its seconds' frames rounded up.
TEST(Recorder, AWaitReplaysItsFramesExactly) {
    for (int frames : {1, 2, 3, 7, 29, 30, 31, 299, 1000, 54321}) {
        const std::string text = recorded([frames](desktop::Recorder& r) {
            for (int i = 0; i < frames; ++i) r.frame();
        });
        std::vector<desktop::Step> steps;
        desktop::ScriptError error;
        std::istringstream in(text);
        ASSERT_TRUE(desktop::parseScript(in, steps, error)) << error.message;
        ASSERT_EQ(steps.size(), 1u);
        const double replayed = std::ceil(steps[0].seconds / Frame - 1e-6);
        EXPECT_EQ(replayed, frames) << text;
    }
}

}  // namespace
