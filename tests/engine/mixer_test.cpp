// The mixer heard: what the game plays is pulled as a host's audio thread pulls it, and measured.
// The files are real: MP3s encoded by libmp3lame, WAVs written byte by byte.
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/files/files.h"
#include "engine/trace/trace.h"
#include "tests/engine/service_fixtures.h"
#include "tests/support/listening.h"
#include "tests/support/mp3_tone.h"
#include "tests/support/sound_files.h"

namespace {

using engine::Audio;
using testing_support::EventLog;
using testing_support::Heard;
using testing_support::mp3Tone;
using testing_support::TempFolder;

// Plays generated tones through the engine's audio and measures the samples the mixer hands out:
// when sound starts and ends, its pitch, its loudness in each channel and its peak. Sounds are
// started through Audio, samples are then pulled from its mixer, and Heard does the measuring. The
// fixture's pull() moves the game clock along with the samples, while tests that need an untouched
// timeline build their own Audio and pull from its mixer directly. By default the mix is stereo
// float at 48000 frames a second, which the buffer sizes here rely on.
class Mixing : public ::testing::Test {
protected:
    void SetUp() override {
        folder.write("tone.mp3", mp3Tone({.seconds = 0.3}));                        // 440 Hz, mono, 44.1 kHz
        folder.write("loud.mp3", mp3Tone({.seconds = 0.5, .level = 0.9}));
        folder.write("stereo.mp3", mp3Tone({.seconds = 0.5, .rate = 48000, .channels = 2, .hertz = 660}));
        folder.write("tune.mp3", mp3Tone({.seconds = 0.3, .hertz = 220, .level = 0.4}));
        folder.write("tone.wav", testing_support::wavFile({.seconds = 0.3}));      // 440 Hz, 22.05 kHz
        folder.write("wav-inside.mp3", testing_support::wavFile({.seconds = 0.3}));
        files.setRoots({folder.path()});
    }
    // Pulled a frame interval at a time, the game's clock advancing between, as a game plays.
    std::vector<float> pull(double seconds) {
        const engine::MixFormat& format = audio.mixer().format();
        const auto frames = size_t(std::lround(seconds * format.rate));
        // A thirtieth of a second: 1600 frames at 48000. pull(0.2) is 9600 frames, so six pieces;
        // a length that does not divide evenly ends with a shorter piece, though the clock still
        // moves a full step for it.
        const size_t piece = size_t(format.rate) / 30;
        // 7.0 lies far outside full scale, so a sample the mixer failed to write would show up in
        // the measurements.
        std::vector<float> out(frames * size_t(format.channels), 7.0f);
        for (size_t done = 0; done < frames; done += piece) {
            audio.mixer().pull(out.data() + done * size_t(format.channels), std::min(piece, frames - done));
            clock += 1.0 / 30;
            audio.advance(clock);
        }
        return out;
    }
    double clock = 0;
    TempFolder folder;
    engine::Files files;
    // Audio is built from the trace and the files, so both are declared before it: members are
    // constructed in this order and destroyed in reverse.
    engine::Trace trace;
    EventLog log{trace};
    Audio audio{trace, files};
};

TEST_F(Mixing, AnEffectSoundsFromThePullAfterItIsPlayedForAsLongAsItsFile) {
    struct Case {
        const char* file;
        double seconds, level;
    };
    // A WAV under an .mp3 name plays as the WAV it is.
    for (const Case& c : {Case{"tone.mp3", 0.3, 0.5}, Case{"tone.wav", 0.3, 0.3}, Case{"wav-inside.mp3", 0.3, 0.3}}) {
        SCOPED_TRACE(c.file);
        // A new Audio for each file, so times count from its first sound and nothing of the
        // previous case is still playing. It shares the fixture's trace, so its errors reach the
        // log checked at the end.
        Audio fresh(trace, files);
        std::vector<float> before(2 * 4800, 7.0f);
        fresh.mixer().pull(before.data(), 4800);
        EXPECT_EQ(Heard{before}.peak(), 0.0f) << "silence before any sound";
        fresh.playEffect(c.file, false);
        // One second at 48000 frames, well past the 0.3 s of the files, so that the end of the
        // sound can be measured.
        std::vector<float> mixed(2 * 48000);
        fresh.mixer().pull(mixed.data(), 48000);
        Heard heard{mixed};
        EXPECT_LT(heard.start(), 0.005);
        EXPECT_NEAR(heard.end(), c.seconds, 0.01);
        // The window from 0.02 to 0.28 s leaves out the edges of the 0.3 s tone, where starting
        // and stopping would blur the reading.
        EXPECT_NEAR(heard.hertz(0, 0.02, 0.28), 440, 440 * 0.01);
        EXPECT_NEAR(heard.rms(0, 0.02, 0.28), heard.rms(1, 0.02, 0.28), 1e-4) << "a centred sound";
        // A sine of peak L has an rms of L / sqrt(2), so the MP3's 0.5 should read about 0.354 in
        // both channels, give or take 0.035.
        EXPECT_NEAR(heard.rms(0, 0.02, 0.28), c.level / std::sqrt(2.0), c.level * 0.07) << "at its own level";
    }
    EXPECT_TRUE(log.errors().empty());
}

// A float WAV may hold samples that are not numbers, or far past full scale: the mix stays sound.
TEST_F(Mixing, AFloatWavOfBrokenSamplesPlaysWithinFullScale) {
    std::string wav = testing_support::wavFile({.seconds = 0.1});   // its layout, then float samples
    // Skips the four letters "data" and the four-byte length after them, so `data` is where the
    // samples begin and data - 4 is that length field.
    const size_t data = wav.find("data") + 8;
    wav = wav.substr(0, data);
    const float broken[] = {std::nanf(""), 1e30f, -1e30f, INFINITY, 0.25f};
    // 2205 samples are 0.1 s at 22050 a second, with the five values taking turns.
    for (int i = 0; i < 2205; ++i) wav.append(reinterpret_cast<const char*>(&broken[i % 5]), 4);
    // The header still describes the original samples, so the fields that depend on the format are
    // overwritten at their fixed WAV offsets. Lengths are passed to std::string because the bytes
    // include zeros, which would otherwise cut the text short.
    wav.replace(20, 2, std::string("\x03\x00", 2));            // IEEE float
    wav.replace(28, 4, std::string("\x88\x58\x01\x00", 4));    // 22050 x 4 bytes a second
    wav.replace(32, 4, std::string("\x04\x00\x20\x00", 4));    // 4 bytes a frame, 32 bits
    // The two chunk lengths are set last, once the samples are in place: 2205 x 4 = 8820 bytes of
    // data, and the whole file less its first eight bytes for the RIFF length.
    const uint32_t bytes = 2205 * 4, riff = uint32_t(wav.size() - 8);
    std::memcpy(wav.data() + data - 4, &bytes, 4);
    std::memcpy(wav.data() + 4, &riff, 4);
    folder.write("broken.wav", wav);
    audio.playEffect("broken.wav", false);
    const std::vector<float> mixed = pull(0.2);
    EXPECT_TRUE(std::all_of(mixed.begin(), mixed.end(), [](float v) { return std::isfinite(v) && std::fabs(v) <= 1; }));
    // The 0.25 samples could not reach this by themselves, so the huge values must be heard as
    // well, held within full scale.
    EXPECT_GT(Heard{mixed}.peak(), 0.5f) << "what is a number plays";
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(Mixing, PitchTwoPlaysTheToneAnOctaveUpInHalfTheTime) {
    // Playing twice as fast turns 440 Hz into 880 and 0.3 s into 0.15 s, so the pitch is measured
    // between 0.01 and 0.14 s, inside the shortened tone.
    audio.playEffect("tone.mp3", false, 2.0f);
    Heard heard{pull(0.5)};
    EXPECT_NEAR(heard.hertz(0, 0.01, 0.14), 880, 880 * 0.02);
    EXPECT_NEAR(heard.end(), 0.15, 0.01);
}

TEST_F(Mixing, PanIsEqualPowerAndHardLeftIsTheLeftChannelOnly) {
    struct Case {
        float pan;
        double leftShare;   // of the power
    };
    // Equal power puts cos² of the angle (pan + 1) x 45 degrees on the left: pan -0.5 gives 22.5
    // degrees and 0.854, pan 0 gives 45 degrees and one half.
    const Case cases[] = {{-1, 1.0}, {-0.5, 0.854}, {0, 0.5}, {0.5, 0.146}, {1, 0.0}};
    double power0 = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pan);
        Audio fresh(trace, files);
        fresh.playEffect("tone.mp3", false, 1, c.pan);
        std::vector<float> mixed(2 * 14400);
        fresh.mixer().pull(mixed.data(), 14400);
        Heard heard{mixed};
        const double l = std::pow(heard.rms(0, 0.02, 0.28), 2), r = std::pow(heard.rms(1, 0.02, 0.28), 2);
        EXPECT_NEAR(l / (l + r), c.leftShare, 0.01);
        // -1 means nothing has been measured yet. The first case, hard left, sets the power that
        // the other positions must match.
        if (power0 < 0) power0 = l + r;
        EXPECT_NEAR(l + r, power0, power0 * 0.01) << "the same power wherever it is panned";
    }
}

TEST_F(Mixing, SixtyFourEffectsAtOnceStayWithinFullScaleAndTheOldestGo) {
    // All start together and play the same wave, so they add up in step: two at 0.9 already reach
    // 1.8, past full scale.
    for (int i = 0; i < 64; ++i) audio.playEffect("loud.mp3", false);
    Heard heard{pull(0.3)};
    EXPECT_LE(heard.peak(), 1.0f);
    EXPECT_GT(heard.peak(), 0.99f) << "loud, clamped rather than wrapped";
    EXPECT_EQ(audio.effectsPlaying(), engine::MaxEffects);
    ASSERT_EQ(log.named("effect-dropped").size(), 64u - engine::MaxEffects) << "one line for each dropped";
    EXPECT_EQ(log.named("effect-dropped")[0].text("file"), "loud.mp3");
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(Mixing, StopAllSilencesTheEffectsAndTheMusicGoesOn) {
    audio.playMusic("tune.mp3", true);
    audio.playEffect("stereo.mp3", true);
    Heard both{pull(0.2)};
    // The music by itself has an rms of 0.4 / sqrt(2), about 0.283, so more than 0.3 shows that
    // the effect is sounding too. Without this the silence checked later would prove little.
    EXPECT_GT(both.rms(0, 0, 0.2), 0.3);
    audio.stopAllEffects();
    // The effect was started looping, so it would still be heard in this second if stopAllEffects
    // had missed it.
    Heard music{pull(1.0)};
    EXPECT_NEAR(music.hertz(0, 0, 1.0), 220, 220 * 0.01) << "only the music, looping past its 0.3 s";
    EXPECT_NEAR(music.rms(0, 0.1, 0.9), 0.4 / std::sqrt(2.0), 0.4 * 0.07);
}

TEST_F(Mixing, TheMusicFollowsItsVolumeAndStopsWhenStopped) {
    audio.playMusic("tune.mp3", true);
    const double full = Heard{pull(0.2)}.rms(0, 0.02, 0.2);
    audio.setMusicVolume(0.5f);
    // The level is compared with the one measured before the change, so the tone's exact loudness
    // in the file does not matter.
    EXPECT_NEAR(Heard{pull(0.2)}.rms(0, 0.02, 0.2), full / 2, full * 0.02);
    audio.stopMusic();
    EXPECT_EQ(Heard{pull(0.5)}.peak(), 0.0f);
    EXPECT_EQ(Heard{pull(0.5)}.peak(), 0.0f) << "and stays off";
    audio.playMusic("tune.mp3", true);
    pull(1.0 / 30);   // the ring's old track is skipped as the new one begins
    EXPECT_NEAR(Heard{pull(0.2)}.hertz(0, 0.05, 0.2), 220, 220 * 0.01) << "played again, it plays";
}

TEST_F(Mixing, PausedIsSilenceAndResumedItGoesOnWhereItWas) {
    // Plays the same two sounds without a pause and takes 0.2 s in a single pull, as the pattern
    // for the interrupted run.
    Audio reference(trace, files);
    reference.playEffect("stereo.mp3", false);
    reference.playMusic("tune.mp3", true);
    std::vector<float> whole(2 * 9600);
    reference.mixer().pull(whole.data(), 9600);

    audio.playEffect("stereo.mp3", false);
    audio.playMusic("tune.mp3", true);
    std::vector<float> first = pull(0.1);
    audio.setPaused(true);
    EXPECT_EQ(Heard{pull(0.3)}.peak(), 0.0f);
    audio.setPaused(false);
    std::vector<float> second = pull(0.1);
    first.insert(first.end(), second.begin(), second.end());
    // Compared sample for sample: 4800 frames before the pause and 4800 after must join without a
    // gap, a repeat or a fade. It also means the result may not depend on the size of the pieces
    // pulled.
    EXPECT_EQ(first, whole);
}

TEST_F(Mixing, TheHostsFormatIsWhatComesOut) {
    audio.setFormat({.rate = 44100, .channels = 4, .samples = engine::SampleFormat::S16});
    audio.playEffect("tone.mp3", false);
    // The mixer writes samples of the chosen format into the buffer it is given, so the element
    // type and size must match the format set above: 16-bit, four channels, 8820 frames or 0.2 s
    // at 44100.
    std::vector<int16_t> mixed(4 * 8820);
    audio.mixer().pull(mixed.data(), 8820);
    std::vector<float> front, rear;
    // Each step is one frame of four interleaved samples. The first two are scaled back to -1..1
    // for measuring; the rear ones stay raw, since they are compared with zero alone.
    for (size_t i = 0; i < mixed.size(); i += 4) {
        front.push_back(mixed[i] / 32767.0f);
        front.push_back(mixed[i + 1] / 32767.0f);
        rear.push_back(mixed[i + 2]);
        rear.push_back(mixed[i + 3]);
    }
    Heard heard{front, 2, 44100};
    // Sound mixed for 48000 frames a second but read at 44100 would measure about 404 Hz, so this
    // also checks that the mixer follows the new rate.
    EXPECT_NEAR(heard.hertz(0, 0.02, 0.18), 440, 440 * 0.01);
    EXPECT_NEAR(heard.peak(), 0.5f, 0.035f);
    EXPECT_EQ(Heard{rear}.peak(), 0.0f) << "channels past the first two are silent";
}

TEST_F(Mixing, EffectsAreDecodedOnceAndKeptWithinTheirBudget) {
    audio.playEffect("tone.mp3", false);
    audio.playEffect("tone.mp3", false);
    EXPECT_EQ(audio.clips().count(), 1u) << "decoded once";
    const size_t one = audio.clips().bytes();
    // Room for one and a half clips of tone.mp3's size, so the sounds played next cannot all be
    // kept within it.
    audio.setEffectBudget(one + one / 2);
    audio.playEffect("loud.mp3", true);
    audio.playEffect("tone.wav", false);
    pull(0.1);
    EXPECT_GT(audio.clips().bytes(), one + one / 2) << "clips still playing are kept";
    audio.advance(1.0);   // the ones that do not loop have ended
    pull(0.1);
    audio.playEffect("tone.mp3", false);   // least recently played go first, never the looping one
    // More than the bare budget is allowed here, because clips that are still playing stay in
    // memory even when they exceed it.
    EXPECT_LE(audio.clips().bytes(), one + one / 2 + one * 2);
    EXPECT_GT(Heard{pull(0.1)}.rms(0, 0, 0.1), 0.3) << "the looping effect still sounds";
    audio.stopAllEffects();
    audio.advance(2.0);
    pull(0.1);
    // No room at all, yet one clip may remain below: the sound played after this needs its clip in
    // memory while it plays.
    audio.setEffectBudget(0);
    audio.playEffect("tone.wav", false);
    pull(0.01);
    audio.stopAllEffects();
    EXPECT_LE(audio.clips().count(), 1u) << "with nothing playing, the budget holds";
    EXPECT_TRUE(log.errors().empty());
}

}  // namespace
