// The audio engine: every call reported to the trace and handed, with the file found through the
// asset search, to the output back-end; a missing sound plays nothing and is reported once.
#include "engine/audio/audio.h"

#include <iterator>

#include <gtest/gtest.h>

#include "engine/audio/recording_output.h"
#include "engine/engine.h"
#include "engine/files/files.h"
#include "engine/trace/trace.h"
#include "tests/engine/service_fixtures.h"

namespace {

using engine::Audio;
using engine::AudioCall;
using engine::RecordingOutput;
using testing_support::EventLog;
using testing_support::TempFolder;

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.write("sounds/bg.mp3", "RIFF");
        folder.write("sounds/s_3_4_5_6/scissor.mp3", "RIFF");
        files.setRoots({folder.path()});
        files.addSearchPath("sounds");
        auto out = std::make_unique<RecordingOutput>();
        output = out.get();
        audio.setOutput(std::move(out));
    }
    TempFolder folder;
    engine::Files files;
    engine::Trace trace;
    EventLog log{trace};
    Audio audio{trace, files};
    RecordingOutput* output = nullptr;
};

TEST_F(AudioTest, EveryCallIsReportedAndPlayedFromTheFoundFile) {
    audio.playMusic("sounds/bg.mp3", true);
    audio.setMusicVolume(0.25f);
    int id = audio.playEffect("sounds/s_3_4_5_6/scissor.mp3", true, 1.5f, -0.5f, 0.75f);
    audio.playEffect("bg.mp3", false);  // found through the search folder
    audio.stopAllEffects();
    audio.stopMusic();

    struct Seen {
        const char* ev;
        const char* file;  // "" for events without a file
        bool loop;
    };
    const Seen expected[] = {
        {"music", "sounds/bg.mp3", true},
        {"music-volume", "", false},
        {"effect", "sounds/s_3_4_5_6/scissor.mp3", true},
        {"effect", "bg.mp3", false},  // the name as asked, not the file found
        {"stop-effects", "", false},
        {"stop-music", "", false},
    };
    auto events = log.all();
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(expected[i].ev);
        EXPECT_EQ(events[i].ev, expected[i].ev);
        EXPECT_EQ(events[i].text("file"), expected[i].file);
        if (*expected[i].file) {
            ASSERT_NE(events[i].find("loop"), nullptr);
            EXPECT_EQ(events[i].find("loop")->flag, expected[i].loop);
        }
    }
    ASSERT_EQ(log.named("music-volume").size(), 1u);
    EXPECT_DOUBLE_EQ(log.named("music-volume")[0].find("value")->number, 0.25);

    const auto& calls = output->calls();
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].op, "playMusic");
    EXPECT_EQ(calls[0].path, folder.file("sounds/bg.mp3"));
    EXPECT_TRUE(calls[0].loop);
    EXPECT_EQ(calls[1].op, "setMusicVolume");
    EXPECT_FLOAT_EQ(calls[1].volume, 0.25f);
    EXPECT_EQ(calls[2].op, "playEffect");
    EXPECT_EQ(calls[2].path, folder.file("sounds/s_3_4_5_6/scissor.mp3"));
    EXPECT_TRUE(calls[2].loop);
    EXPECT_FLOAT_EQ(calls[2].pitch, 1.5f);
    EXPECT_FLOAT_EQ(calls[2].pan, -0.5f);
    EXPECT_FLOAT_EQ(calls[2].gain, 0.75f);
    EXPECT_EQ(calls[3].path, folder.file("sounds/bg.mp3"));
    EXPECT_EQ(calls[4].op, "stopAllEffects");
    EXPECT_EQ(calls[5].op, "stopMusic");
    EXPECT_GT(id, 0);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(AudioTest, StoppingTheMusicKeepsItsTrack) {
    audio.playMusic("sounds/bg.mp3", true);
    EXPECT_TRUE(audio.musicPlaying());
    audio.stopMusic();
    EXPECT_FALSE(audio.musicPlaying());
    EXPECT_EQ(audio.music(), "sounds/bg.mp3");
    audio.setMusicVolume(3);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 1) << "volume stays within 0..1";
    audio.setMusicVolume(-1);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0);
}

TEST_F(AudioTest, AMissingSoundPlaysNothingAndIsReportedOnce) {
    EXPECT_EQ(audio.playEffect("sounds/none.mp3", false), 0);
    EXPECT_EQ(audio.playEffect("sounds/none.mp3", true), 0);
    audio.playMusic("sounds/nomusic.mp3", true);
    EXPECT_FALSE(audio.musicPlaying());

    EXPECT_TRUE(output->calls().empty()) << "nothing reaches the output";
    auto effects = log.named("effect");
    ASSERT_EQ(effects.size(), 2u) << "the trace still says what was asked";
    EXPECT_EQ(effects[0].text("file"), "sounds/none.mp3");
    EXPECT_EQ(log.named("music").size(), 1u);
    auto errors = log.errors();
    ASSERT_EQ(errors.size(), 2u) << "one line per missing file";
    EXPECT_NE(errors[0].find("sounds/none.mp3"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("sounds/nomusic.mp3"), std::string::npos) << errors[1];
}

TEST(ContextAudio, FindsSoundsThroughTheContextsAssetRoots) {
    TempFolder folder;
    folder.write("sounds/click.mp3", "RIFF");
    engine::Options options;
    options.assetRoots = {folder.path()};
    options.silentErrors = true;
    engine::Context context(options);
    auto out = std::make_unique<RecordingOutput>();
    RecordingOutput* output = out.get();
    context.audio.setOutput(std::move(out));
    context.audio.playEffect("sounds/click.mp3", false);
    ASSERT_EQ(output->calls().size(), 1u);
    EXPECT_EQ(output->calls()[0].path, folder.file("sounds/click.mp3"));
}

}  // namespace
