// The runner's speakers, played for real through SDL_mixer on SDL's disk audio driver (it writes
// what it mixes to a file): a tone is heard, files that are not what their names say never reach
// the mixer, and a mixer that stops answering never holds the engine thread.
#include "desktop/mixer_output.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/files/files.h"
#include "engine/trace/trace.h"
#include "tests/engine/service_fixtures.h"
#include "tests/support/sound_files.h"

namespace {

using desktop::MixerOutput;
using testing_support::EventLog;
using testing_support::TempFolder;

class Speakers : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", folder.file("mixed.raw").c_str(), 1);
        SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);   // the driver's banner
        files.setRoots({folder.path(), BF_GENERATED_ASSET_DIR});
        output = MixerOutput::open(trace);
        ASSERT_NE(output, nullptr) << log.errors().front();
        ASSERT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
    }

    // Whether anything but silence has been mixed into the driver's file; waits for the mixer's
    // thread to get there (the disk driver writes in real time).
    bool heard() {
        for (int tries = 0; tries < 200; ++tries) {
            std::ifstream in(folder.file("mixed.raw"), std::ios::binary);
            std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            if (bytes.find_first_not_of('\0') != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    TempFolder folder;
    engine::Files files;
    engine::Trace trace;
    EventLog log{trace};
    std::unique_ptr<MixerOutput> output;
};

TEST_F(Speakers, AGeneratedToneIsHeard) {
    engine::Audio audio(trace, files);
    MixerOutput* speakers = output.get();
    audio.setOutput(std::move(output));
    audio.playEffect("sounds/completion.mp3", false);
    speakers->drain();
    EXPECT_TRUE(heard());
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

// The two files that took the game down: a MIDI file as the menu's music (the synthesiser never
// came back) and a WAV with 0 channels (a division by zero). Each is one error line; the music
// that follows plays.
TEST_F(Speakers, FilesThatAreNotWhatTheirNamesSayAreRefusedAndTheNextPlays) {
    folder.write("sounds/bg.mp3", testing_support::midiFile());
    folder.write("sounds/none.wav", testing_support::wavFile({.channels = 0, .frameBytes = 2}));
    folder.write("sounds/good.mp3", testing_support::mp3File(40));
    engine::Audio audio(trace, files);
    MixerOutput* speakers = output.get();
    audio.setOutput(std::move(output));

    audio.playMusic("sounds/bg.mp3", true);
    audio.playEffect("sounds/none.wav", false);
    audio.playMusic("sounds/none.wav", false);
    audio.playMusic("sounds/good.mp3", true);
    speakers->drain();

    auto errors = log.errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("sounds/bg.mp3"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("0 channels"), std::string::npos) << errors[1];
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "the MP3 plays";
}

// Mixing happens on SDL's audio thread under the device's lock; a decoder stuck there (as the
// synthesiser was) is played here by a post-mix hook that does not return until released.
std::atomic<bool> held{false}, entered{false};
void holdTheMixer(void*, Uint8*, int) {
    entered = true;
    while (held) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST_F(Speakers, AMixerThatDoesNotAnswerNeverHoldsTheCaller) {
    held = true;
    entered = false;
    Mix_SetPostMix(holdTheMixer, nullptr);
    while (!entered) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    auto bytes = std::make_shared<engine::Bytes>();
    std::string why;
    ASSERT_EQ(files.read("sounds/completion.mp3", *bytes, why), engine::Files::Read::Done) << why;
    const engine::SoundData tone{.where = "sounds/completion.mp3", .type = engine::SoundType::Wav, .bytes = bytes};
    // Each of these would wait on the device's lock if made on this thread.
    output->playMusic(tone, true);
    output->setMusicVolume(0.5f);
    output->stopMusic();
    for (int i = 0; i < 1000; ++i) output->playEffect(tone, false, 1, 0, 1);
    output->stopAllEffects();
    auto errors = log.errors();
    ASSERT_EQ(errors.size(), 1u) << "calls beyond the queue are dropped, and said so once";
    EXPECT_NE(errors[0].find("not keeping up"), std::string::npos) << errors[0];

    held = false;
    output->drain();
    Mix_SetPostMix(nullptr, nullptr);
    EXPECT_EQ(Mix_PlayingMusic(), 0) << "the calls were carried out in order, the stop last";
}

}  // namespace
