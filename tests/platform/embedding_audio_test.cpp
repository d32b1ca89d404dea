// The embedding API's sound: the format the settings ask for is what bobbinfair_audio gives, bad
// audio settings make no game, an older host's settings get the default sound, and a pull that
// reaches no game gives nothing and writes nothing (it may come on a real-time thread).
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/bobbinfair.h"
#include "tests/platform/embedding_fixture.h"

namespace {

// Passes the audio values on unchanged, so that bad ones reach create, and returns null when it
// refuses them.
bobbinfair_game* makeGame(int rate, int channels, int format, size_t structSize = sizeof(bobbinfair_settings)) {
    bobbinfair_settings settings{};
    settings.struct_size = structSize;
    settings.width = 320;
    settings.height = 480;
    settings.audio_rate = rate;
    settings.audio_channels = channels;
    settings.audio_format = format;
    return bobbinfair_create(&settings);
}

// Plays to just past the splash's sound (0.43 s in), then pulls 0.1 s of sound.
std::vector<unsigned char> splashSound(bobbinfair_game* game, int rate, size_t frameBytes) {
    bobbinfair_start(game);
    // The last of the 15 frames is at 14/30 s, about 0.467 s, just past the start of the sound.
    // The LL keeps the product in 64 bits, as 14 times 1000000000 does not fit in 32.
    for (int step = 0; step < 15; ++step) bobbinfair_frame(game, step * 1000000000LL / 30, nullptr, 0);
    const int frames = rate / 10;
    std::vector<unsigned char> out(size_t(frames) * frameBytes + 64, 0xA5);   // 64 guard bytes
    // The pull counts frames, not bytes or samples: 0.1 s is 4800 frames at 48000 Hz, whatever the
    // number of channels.
    EXPECT_EQ(bobbinfair_audio(game, out.data(), frames), frames);
    return out;
}

TEST(EmbeddingAudio, APullGivesTheFormatTheSettingsAskFor) {
    // The first three are what the settings ask for, the given ones what the game should then
    // deliver. They differ only where 0 asks for the default.
    struct Case {
        int rate, channels, format;
        int givenRate, givenChannels;
        size_t sampleBytes;
    };
    const Case cases[] = {
        {0, 0, BOBBINFAIR_AUDIO_FLOAT, 48000, 2, 4},   // unset: 48 kHz stereo floats
        {44100, 1, BOBBINFAIR_AUDIO_S16, 44100, 1, 2},
        {22050, 6, BOBBINFAIR_AUDIO_FLOAT, 22050, 6, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.givenRate) + " Hz, " + std::to_string(c.givenChannels) + " channels");
        bobbinfair_game* game = makeGame(c.rate, c.channels, c.format);
        ASSERT_NE(game, nullptr);
        // A frame holds one sample for each channel: 6 channels of 4 bytes make 24, so 2205 frames
        // at 22050 Hz fill 52920 bytes and the guard bytes start there.
        const size_t frameBytes = size_t(c.givenChannels) * c.sampleBytes;
        const std::vector<unsigned char> out = splashSound(game, c.givenRate, frameBytes);
        const size_t frames = size_t(c.givenRate / 10);
        for (size_t i = frames * frameBytes; i < out.size(); ++i) ASSERT_EQ(out[i], 0xA5) << "written past the frames asked for";
        // The loudest sample of the first two channels and of those after them. With one or two
        // channels rest stays 0, so only the six-channel case puts its check to work.
        double front = 0, rest = 0;
        for (size_t f = 0; f < frames; ++f)
            for (int ch = 0; ch < c.givenChannels; ++ch) {
                const unsigned char* at = out.data() + f * frameBytes + size_t(ch) * c.sampleBytes;
                double v;
                if (c.sampleBytes == 4) {
                    float s;
                    // Copied out because the buffer is plain bytes, and reading it through a float
                    // pointer would break the aliasing rules.
                    std::memcpy(&s, at, 4);
                    v = s;
                } else {
                    int16_t s;
                    std::memcpy(&s, at, 2);
                    // Brings 16-bit samples to the range of the floats, -32768 becoming -1.0, so
                    // the same limits serve both formats.
                    v = s / 32768.0;
                }
                (ch < 2 ? front : rest) = std::fmax(ch < 2 ? front : rest, std::fabs(v));
            }
        EXPECT_GT(front, 0.01) << "the splash's sound";
        EXPECT_LE(front, 1.0);
        EXPECT_EQ(rest, 0.0) << "channels past the first two are silent";
        bobbinfair_destroy(game);
    }
}

TEST(EmbeddingAudio, BadAudioSettingsMakeNoGameWithOneLine) {
    struct Case {
        int rate, channels, format;
    };
    // Each row has one bad value and leaves the other two at 0, so the refusal can only be due to
    // that one.
    const Case cases[] = {{7999, 0, 0}, {192001, 0, 0}, {-48000, 0, 0}, {0, 9, 0}, {0, -1, 0}, {0, 0, 2}, {0, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " " + std::to_string(c.channels) + " " + std::to_string(c.format));
        bobbinfair_game* game = nullptr;
        const std::string said = embedding::stderrOf([&] { game = makeGame(c.rate, c.channels, c.format); });
        EXPECT_EQ(game, nullptr);
        EXPECT_EQ(embedding::lines(said), 1u) << said;
        // Only reached with a game if the check above failed; it is destroyed so that it does not
        // live on into the next rows.
        if (game) bobbinfair_destroy(game);
    }
}

TEST(EmbeddingAudio, AnOlderHostsSettingsGetTheDefaultSound) {
    // Its settings end before the audio members: whatever lies past them is not read.
    bobbinfair_settings settings{};
    // The offset of audio_rate is the number of bytes before it, so the stated size ends exactly
    // where the audio members begin.
    settings.struct_size = offsetof(bobbinfair_settings, audio_rate);
    settings.width = 320;
    settings.height = 480;
    settings.audio_rate = 12345;
    // The test above has 9 channels refused, so if this 99 were read there would be no game at
    // all.
    settings.audio_channels = 99;
    settings.audio_format = 7;
    bobbinfair_game* game = bobbinfair_create(&settings);
    ASSERT_NE(game, nullptr);
    // 8 bytes a frame: two channels of 4-byte floats.
    const std::vector<unsigned char> out = splashSound(game, 48000, 8);
    float peak = 0;
    // 4800 frames of two samples, 9600 in all, which stops short of the guard bytes.
    for (size_t i = 0; i < 4800 * 2; ++i) {
        float s;
        std::memcpy(&s, out.data() + 4 * i, 4);
        peak = std::fmax(peak, std::fabs(s));
    }
    EXPECT_GT(peak, 0.01f) << "48 kHz stereo floats";
    bobbinfair_destroy(game);
}

TEST(EmbeddingAudio, APullThatReachesNoGameGivesNothingAndSaysNothing) {
    bobbinfair_game* game = embedding::makeGame();
    ASSERT_NE(game, nullptr);
    std::vector<float> out(2 * 480, 7.0f);
    const std::string said = embedding::stderrOf([&] {
        EXPECT_EQ(bobbinfair_audio(game, nullptr, 480), 0);
        EXPECT_EQ(bobbinfair_audio(game, out.data(), 0), 0);
        EXPECT_EQ(bobbinfair_audio(game, out.data(), -1), 0);
        EXPECT_EQ(bobbinfair_audio(nullptr, out.data(), 480), 0);
        // A good pull on the same game, which was not even started: the zeros above came from the
        // arguments, not from a game unable to give sound.
        EXPECT_EQ(bobbinfair_audio(game, out.data(), 480), 480) << "the live game";
        bobbinfair_destroy(game);
        // The handle is stale now. Other calls print a line for that, but this one has to stay
        // silent.
        EXPECT_EQ(bobbinfair_audio(game, out.data(), 480), 0) << "a destroyed game";
    });
    EXPECT_EQ(said, "") << "nothing written from the audio thread";
}

}  // namespace
