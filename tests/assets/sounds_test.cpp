// Every sound the game names, as the pack holds it: a real MP3 (or, under a ".wav" name, a WAV)
// that decodes to its end, is heard, never clips, starts and ends on silence, and is as long as
// its kind: a voice a phrase, an effect a moment, the music a loop of many seconds.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "tests/support/decoded_sound.h"
#include "tests/support/temp_folder.h"
#include "tools/assetgen/assetgen.h"
#include "tools/assetgen/sound.h"

namespace fs = std::filesystem;
using assetgen::SoundKind;

namespace {

struct Length {
    SoundKind kind;
    const char* called;
    double shortest, longest;   // seconds
};

const Length Lengths[] = {
    {.kind = SoundKind::Voice, .called = "a voice", .shortest = 0.3, .longest = 8},
    {.kind = SoundKind::Effect, .called = "an effect", .shortest = 0.05, .longest = 2.5},
    {.kind = SoundKind::Music, .called = "the music", .shortest = 8, .longest = 120},
};

TEST(PackSounds, EverySoundIsARealFileOfItsKind) {
    std::vector<std::string> warnings;
    const assetgen::Jobs jobs = assetgen::collectJobs(BF_ASSET_DIR, warnings);
    ASSERT_FALSE(jobs.sounds.empty());
    int heard[3] = {};
    for (const std::string& name : jobs.sounds) {
        if (fs::exists(fs::path(BF_ASSET_DIR) / name)) continue;   // a studio's own file
        const std::string file = std::string(BF_GENERATED_ASSET_DIR) + "/" + name;
        const std::string bytes = testing_support::TempFolder::readFile(file);
        ASSERT_GT(bytes.size(), 4u) << name;
        if (name.ends_with(".wav")) {
            EXPECT_EQ(bytes.substr(0, 4), "RIFF") << name;
            continue;
        }
        EXPECT_NE(bytes.substr(0, 4), "RIFF") << name << " is WAV under an MP3 name";
        const testing_support::DecodedSound sound = testing_support::decodeMp3(file);
        EXPECT_EQ(sound.error, "") << name;
        EXPECT_GT(sound.rms(), 0.02) << name << " is heard";
        EXPECT_LT(sound.peak(), 0.99) << name << " never clips";
        // It rises from silence and dies away, so neither starting nor stopping it (nor looping
        // it) clicks.
        ASSERT_GE(sound.samples.size(), static_cast<size_t>(sound.channels)) << name;
        for (int channel = 0; channel < sound.channels; ++channel)
            EXPECT_LT(std::fabs(sound.samples[channel]), 0.05) << name << " starts on silence";
        EXPECT_LT(sound.rms(sound.seconds() - 0.005), 0.03) << name << " ends on silence";
        const SoundKind kind = assetgen::soundKindOf(name);
        const Length* length = nullptr;
        for (const Length& row : Lengths)
            if (row.kind == kind) length = &row;
        if (!length) {
            ADD_FAILURE() << name << ": the generator knows no recipe for it";
            continue;
        }
        ++heard[length - Lengths];
        EXPECT_GE(sound.seconds(), length->shortest) << name << " is " << length->called;
        EXPECT_LE(sound.seconds(), length->longest) << name << " is " << length->called;
    }
    for (const Length& row : Lengths) EXPECT_GT(heard[&row - Lengths], 0) << "the pack has " << row.called;
}

}  // namespace
