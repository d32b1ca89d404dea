// The generated sounds as a player hears them: real MP3s (a WAV for a ".wav" name) that decode to
// their end, voices as long as their words, short effects that sound like their names, and a tune
// of exactly its bars; the same every time. (Every sound of the built pack: tests/assets.)
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "tests/support/decoded_sound.h"
#include "tests/support/temp_folder.h"
#include "tools/assetgen/assetgen.h"
#include "tools/assetgen/sound.h"

namespace fs = std::filesystem;
using assetgen::SoundKind;
using testing_support::DecodedSound;
using testing_support::TempFolder;

namespace {

const char* const Manifest =
    "sound sounds/welcome.mp3\n"
    "sound sounds/popup0.mp3\n"
    "sound sounds/dressing/0.mp3\n"
    "sound popup-come.mp3\n"
    "sound sounds/intro/clock.mp3\n"
    "sound sounds/intro/shower.mp3\n"
    "sound sounds/Camera.mp3\n"
    "sound sounds/bg.mp3\n"
    "sound sounds/scene2/thumb.wav\n"
    "sound sounds/scene9/hum.mp3\n";

class GeneratedSounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        source_ = std::make_unique<TempFolder>();
        pack_ = std::make_unique<TempFolder>();
        source_->write("manifest/sounds.txt", Manifest);
        result_ = assetgen::generate(source_->path(), pack_->path());
    }
    static void TearDownTestSuite() {
        source_.reset();
        pack_.reset();
    }
    static DecodedSound decoded(const std::string& name) { return testing_support::decodeMp3(pack_->file(name)); }

    static std::unique_ptr<TempFolder> source_, pack_;
    static assetgen::Result result_;
};

std::unique_ptr<TempFolder> GeneratedSounds::source_, GeneratedSounds::pack_;
assetgen::Result GeneratedSounds::result_;

TEST_F(GeneratedSounds, EachIsARealMp3OfItsKindThatDecodesToItsEnd) {
    ASSERT_TRUE(result_.errors.empty()) << result_.errors.front();
    struct Case {
        const char* name;
        SoundKind kind;
        long rate;
        int channels;
        double shortest, longest;   // seconds
    };
    const Case cases[] = {
        {"sounds/welcome.mp3", SoundKind::Voice, 22050, 1, 0.4, 1.5},
        {"sounds/popup0.mp3", SoundKind::Voice, 22050, 1, 3.0, 7.0},   // three sentences
        {"sounds/dressing/0.mp3", SoundKind::Voice, 22050, 1, 0.3, 1.2},
        {"popup-come.mp3", SoundKind::Effect, 44100, 1, 0.2, 1.0},
        {"sounds/intro/clock.mp3", SoundKind::Effect, 44100, 1, 1.0, 1.0},   // looped: exactly one cycle
        {"sounds/intro/shower.mp3", SoundKind::Effect, 44100, 1, 2.0, 2.0},
        {"sounds/Camera.mp3", SoundKind::Effect, 44100, 1, 0.1, 0.5},
        {"sounds/bg.mp3", SoundKind::Music, 44100, 2, 16.0, 16.0},
        {"sounds/scene9/hum.mp3", SoundKind::Unknown, 44100, 1, 0.15, 0.15},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(assetgen::soundKindOf(c.name), c.kind) << c.name;
        const std::string bytes = pack_->read(c.name);
        ASSERT_GT(bytes.size(), 4u) << c.name;
        // MPEG audio from the first byte: no WAV inside, no tag before the frames.
        EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF) << c.name;
        EXPECT_EQ(static_cast<unsigned char>(bytes[1]) & 0xE0, 0xE0) << c.name;
        const DecodedSound sound = decoded(c.name);
        EXPECT_EQ(sound.error, "") << c.name;
        EXPECT_EQ(sound.rate, c.rate) << c.name;
        EXPECT_EQ(sound.channels, c.channels) << c.name;
        // The encoder's info frame gives the decoder the exact length back.
        EXPECT_GE(sound.seconds(), c.shortest - 0.001) << c.name;
        EXPECT_LE(sound.seconds(), c.longest + 0.001) << c.name;
        EXPECT_GT(sound.rms(), 0.02) << c.name << " is heard";
        EXPECT_LT(sound.peak(), 0.99) << c.name << " never clips";
    }
    bool unknownSaid = false;   // a new sound name gets a warning, so it gets a recipe
    for (const auto& line : result_.warnings) unknownSaid = unknownSaid || line.rfind("sounds/scene9/hum.mp3: no recipe", 0) == 0;
    EXPECT_TRUE(unknownSaid);
}

TEST_F(GeneratedSounds, AWavNameGetsPlainPcmWav) {
    SDL_AudioSpec audio;
    Uint8* data = nullptr;
    Uint32 length = 0;
    ASSERT_TRUE(SDL_LoadWAV(pack_->file("sounds/scene2/thumb.wav").c_str(), &audio, &data, &length)) << SDL_GetError();
    EXPECT_EQ(audio.freq, 44100);
    EXPECT_EQ(audio.channels, 1);
    EXPECT_EQ(audio.format, AUDIO_S16LSB);
    const double seconds = length / 2.0 / audio.freq;
    EXPECT_GT(seconds, 0.1);
    EXPECT_LT(seconds, 0.6);
    SDL_FreeWAV(data);
}

TEST_F(GeneratedSounds, TheClockTicksAndTheShowerHisses) {
    // Tick at 0 s, tock at 0.5 s, quiet between: a clock, not a tone.
    const DecodedSound clock = decoded("sounds/intro/clock.mp3");
    for (double tick : {0.0, 0.5}) {
        EXPECT_GT(clock.rms(tick, tick + 0.04), 10 * clock.rms(tick + 0.15, tick + 0.45)) << "at " << tick << " s";
    }
    // Noise all through: steady, and crossing zero far more often than any tone we make.
    const DecodedSound shower = decoded("sounds/intro/shower.mp3");
    for (double at = 0.1; at < 1.8; at += 0.1) {
        EXPECT_GT(shower.rms(at, at + 0.1), 0.5 * shower.rms()) << "at " << at << " s";
    }
    int crossings = 0;
    for (size_t i = 1; i < shower.samples.size(); ++i) crossings += (shower.samples[i - 1] < 0) != (shower.samples[i] < 0);
    EXPECT_GT(crossings / shower.seconds(), 3000);
}

// Generated again, and for the full-colour pack, every sound has the same bytes.
TEST_F(GeneratedSounds, TwoGenerationsAreByteIdentical) {
    TempFolder again, full;
    assetgen::generate(source_->path(), again.path());
    assetgen::generate(source_->path(), full.path(), assetgen::Art::Full);
    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(pack_->path())) {
        const std::string name = fs::relative(entry.path(), pack_->path()).generic_string();
        if (!entry.is_regular_file() || name.find(".assetgen") == 0 || name.ends_with(".png")) continue;
        EXPECT_EQ(pack_->read(name), again.read(name)) << name;
        EXPECT_EQ(pack_->read(name), full.read(name)) << name;
        ++compared;
    }
    EXPECT_EQ(compared, 10);
}

// Without the speech program each voice is one error naming it; the rest of the pack is made.
TEST(GeneratedSoundsWithoutSpeech, EachVoiceIsAnErrorAndTheRestIsMade) {
    TempFolder source, pack, emptyPath;
    source.write("manifest/sounds.txt", "sound sounds/welcome.mp3\nsound sounds/letsPlay.mp3\nsound sounds/Camera.mp3\n");
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", emptyPath.path().c_str(), 1);
    assetgen::Result result = assetgen::generate(source.path(), pack.path());
    setenv("PATH", path.c_str(), 1);
    ASSERT_EQ(result.errors.size(), 2u);
    for (const auto& line : result.errors) EXPECT_NE(line.find("espeak-ng"), std::string::npos) << line;
    EXPECT_EQ(result.errors[0].rfind("sounds/letsPlay.mp3: ", 0), 0u) << result.errors[0];
    EXPECT_TRUE(pack.exists("sounds/Camera.mp3"));
    EXPECT_FALSE(pack.exists("sounds/welcome.mp3"));
}

}  // namespace
