// The audio engine: every call reported to the trace and handed, with the file found through the
// asset search, to the output back-end; a missing sound, or one that is not what its name says,
// plays nothing and is reported once.
#include "engine/audio/audio.h"

#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/recording_output.h"
#include "engine/engine.h"
#include "engine/files/files.h"
#include "engine/trace/trace.h"
#include "tests/engine/service_fixtures.h"
#include "tests/support/mp3_tone.h"
#include "tests/support/sound_files.h"

namespace {

using engine::Audio;
using engine::AudioCall;
using engine::RecordingOutput;
using engine::SoundType;
using testing_support::EventLog;
using testing_support::TempFolder;
using testing_support::WavShape;

// The file fixtures build their contents as strings, while readSoundInfo() takes engine::Bytes.
engine::Bytes bytesOf(const std::string& text) { return engine::Bytes(text.begin(), text.end()); }

// Gives each test a fresh folder with two MP3s, a file search over it, and an Audio whose output
// records calls instead of making sound. Tests compare two views of the same call: what the trace
// logged and what reached the output.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.write("sounds/bg.mp3", testing_support::mp3File(4));
        // The second argument puts an ID3 tag before the frames, so a tagged file also has to pass
        // as an MP3.
        folder.write("sounds/s_3_4_5_6/scissor.mp3", testing_support::mp3File(2, true));
        files.setRoots({folder.path()});
        // Lets a bare "bg.mp3" be found as "sounds/bg.mp3", while names already starting with
        // "sounds/" are found from the root.
        files.addSearchPath("sounds");
        auto out = std::make_unique<RecordingOutput>();
        // The plain pointer is taken before the move, because afterwards the unique_ptr is empty
        // and the output belongs to audio.
        output = out.get();
        audio.setOutput(std::move(out));
    }
    // Order matters here: log and audio are built from trace and files, so they are declared after
    // them and are destroyed first.
    TempFolder folder;
    engine::Files files;
    engine::Trace trace;
    EventLog log{trace};
    Audio audio{trace, files};
    RecordingOutput* output = nullptr;
};

// Makes six calls and checks them twice, in order: first as trace events carrying the name asked
// for, then as output calls carrying the path found.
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
    // Stops the test on a mismatch, since the loop below indexes both lists with the same i.
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(expected[i].ev);
        EXPECT_EQ(events[i].ev, expected[i].ev);
        EXPECT_EQ(events[i].text("file"), expected[i].file);
        // Only the events that name a file carry a loop flag worth checking; for the others the
        // empty text("file") compared above is enough.
        if (*expected[i].file) {
            ASSERT_NE(events[i].find("loop"), nullptr);
            EXPECT_EQ(events[i].find("loop")->flag, expected[i].loop);
        }
    }
    ASSERT_EQ(log.named("music-volume").size(), 1u);
    // 0.25 has an exact binary form, so the float passed in equals the double in the trace with no
    // tolerance.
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
    // The request was only "bg.mp3"; the output gets the full path under sounds, although the
    // trace kept the short name.
    EXPECT_EQ(calls[3].path, folder.file("sounds/bg.mp3"));
    // Volume and stop calls have no path, so the sound type is checked only for the three calls
    // that play a file.
    for (const AudioCall& call : calls)
        EXPECT_TRUE(call.path.empty() || call.type == SoundType::Mp3) << call.path;
    EXPECT_EQ(calls[4].op, "stopAllEffects");
    EXPECT_EQ(calls[5].op, "stopMusic");
    // A started effect has a positive id; 0 is the answer for a sound that could not be played, as
    // the missing-file test shows.
    EXPECT_GT(id, 0);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(AudioTest, StoppingTheMusicKeepsItsTrack) {
    audio.playMusic("sounds/bg.mp3", true);
    EXPECT_TRUE(audio.musicPlaying());
    audio.stopMusic();
    EXPECT_FALSE(audio.musicPlaying());
    EXPECT_EQ(audio.music(), "sounds/bg.mp3");
    // Both ends are clamped rather than refused: 3 becomes 1 and -1 becomes 0.
    audio.setMusicVolume(3);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 1) << "volume stays within 0..1";
    audio.setMusicVolume(-1);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0);
}

// Asks for one missing effect twice and one missing track once. That gives three trace events but
// two error lines, because the second request for the same file adds none.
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

// Repeats the lookup through a whole Context, to show that its audio member uses the roots given
// in the options without any setRoots() call by the test.
TEST(ContextAudio, FindsSoundsThroughTheContextsAssetRoots) {
    TempFolder folder;
    folder.write("sounds/click.mp3", testing_support::mp3File(2));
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

namespace {

using testing_support::midiFile;
using testing_support::mp3File;
using testing_support::wavFile;

// One row of the table: a file's name and bytes, and either the reason it is refused or what must
// be read from it. The name's extension may disagree with the bytes. A negative `seconds` means
// the length is not checked, and refused rows leave the last four fields at their defaults.
struct FileCase {
    const char* what;
    const char* name;
    std::string bytes;
    const char* refusedFor;       // in the error line; nullptr when the file plays
    SoundType readAs = SoundType::Mp3;
    int channels = 0, rate = 0;
    double seconds = 0;
};

// A WAV with a list entry claiming 4 GB less 8 bytes, which a 32-bit step would wrap to no step at all.
std::string wavWithHugeListEntry() {
    // The list body is 20 bytes: "INFO", "ICMT", the entry's size and 8 zero bytes. Adding the
    // 8-byte entry header to 0xFFFFFFF8 gives exactly 2^32, which is 0 in 32 bits, so a reader
    // stepping that way would stay on this entry forever.
    std::string list = "LIST";
    testing_support::put32(list, 20);
    list += "INFOICMT";
    testing_support::put32(list, 0xFFFFFFF8u);
    list += std::string(8, '\0');
    std::string wav = wavFile({});
    // 12 bytes of RIFF header, 8 of chunk header and 16 of format data put the list at offset 36,
    // ahead of the sound data, so a reader has to get past it.
    wav.insert(12 + 8 + 16, list);
    std::string riffSize;
    // The RIFF size at offset 4 leaves out its own 8-byte header and must be rewritten now that
    // the file has grown.
    testing_support::put32(riffSize, static_cast<uint32_t>(wav.size() - 8));
    return wav.replace(4, 4, riffSize);
}

std::vector<FileCase> fileCases() {
    // The tone is used under both an .mp3 and a .wav name, with -1 to skip its length. The other
    // MP3 rows count 1152 samples a frame, so 10 frames last about 0.261 s. Strings holding zero
    // bytes are given an explicit length, or they would end at the first zero. The broken ID3 size
    // has a byte of 0x80, though each size byte may use only its low 7 bits.
    const std::string tone = testing_support::mp3Tone({.seconds = 0.5, .rate = 44100, .channels = 2});
    return {
        {"an MP3", "a.mp3", mp3File(10), nullptr, SoundType::Mp3, 2, 44100, 10.0 * 1152 / 44100},
        {"an MP3 behind an ID3 tag", "b.mp3", mp3File(3, true), nullptr, SoundType::Mp3, 2, 44100, 3.0 * 1152 / 44100},
        {"an MP3 with a trailing tag", "c.mp3", mp3File(2) + "TAG" + std::string(125, ' '), nullptr, SoundType::Mp3, 2,
         44100, 2.0 * 1152 / 44100},
        {"an encoded MP3 tone", "tone.mp3", tone, nullptr, SoundType::Mp3, 2, 44100, -1},
        {"a WAV", "d.wav", wavFile({.channels = 2, .rate = 44100, .seconds = 0.5}), nullptr, SoundType::Wav, 2, 44100, 0.5},
        {"a stand-in tone under an .mp3 name", "e.mp3", wavFile({.seconds = 0.15, .marked = true}), nullptr, SoundType::Wav,
         1, 22050, 0.15},
        {"a WAV under an .mp3 name", "f.mp3", wavFile({}), nullptr, SoundType::Wav, 1, 22050, 0.1},
        {"an MP3 under a .wav name", "g.wav", tone, nullptr, SoundType::Mp3, 2, 44100, -1},
        {"a MIDI file under an .mp3 name", "bg.mp3", midiFile(), "neither WAV (a RIFF WAVE header) nor MP3"},
        {"a MIDI file", "p.mid", midiFile(), "neither WAV"},
        {"Ogg bytes under an .mp3 name", "o.mp3", std::string("OggS\0\2", 6) + std::string(200, '\x11'), "neither WAV"},
        {"a WAV with 0 channels", "h.wav", wavFile({.channels = 0, .frameBytes = 2}), "it has 0 channels"},
        {"a stand-in tone with 0 channels", "i.mp3", wavFile({.channels = 0, .marked = true, .frameBytes = 2}),
         "it has 0 channels"},
        {"a WAV with a sample rate of 0", "j.wav", wavFile({.rate = 0, .seconds = 0}), "sample rate 0"},
        {"a WAV whose frame size does not fit", "k.wav", wavFile({.frameBytes = 0}), "frame size 0"},
        {"a WAV without data", "l.wav", wavFile({.withData = false}), "it has no data chunk"},
        {"an MP3 cut inside its first frame", "m.mp3", mp3File(1).substr(0, 200), "first MPEG audio frame is cut short"},
        {"an empty file", "n.mp3", "", "it is empty"},
        {"an ID3 tag with a broken size", "q.mp3", std::string("ID3\x03\x00\x00\x00\x00\x80\x00", 10) + mp3File(1),
         "ID3 tag has a broken size"},
        {"a WAV with a list entry claiming 4 GB", "r.wav", wavWithHugeListEntry(), nullptr, SoundType::Wav, 1, 22050, 0.1},
    };
}

// Each file is played twice, as an effect and as music: a refused one reaches no back-end, and its
// error line comes once.
TEST(SoundFiles, EachIsPlayedAsWhatItsBytesAreOrRefusedOnce) {
    for (const FileCase& c : fileCases()) {
        SCOPED_TRACE(c.what);
        // Everything is rebuilt for each row, so no file, log line or memory of an already
        // reported sound carries over from the row before.
        TempFolder folder;
        folder.write(c.name, c.bytes);
        engine::Files files;
        files.setRoots({folder.path()});
        engine::Trace trace;
        EventLog log(trace);
        Audio audio(trace, files);
        auto out = std::make_unique<RecordingOutput>();
        RecordingOutput* output = out.get();
        audio.setOutput(std::move(out));

        // Two effect calls and one music call on the same file: an accepted file must reach the
        // output three times, a refused one must log a single error across both kinds of call.
        audio.playEffect(c.name, false);
        audio.playEffect(c.name, true);
        audio.playMusic(c.name, true);

        const auto errors = log.errors();
        if (!c.refusedFor) {
            // errors.front() is evaluated only when the expectation fails, so it is never reached
            // with an empty list.
            EXPECT_TRUE(errors.empty()) << errors.front();
            ASSERT_EQ(output->calls().size(), 3u);
            for (const AudioCall& call : output->calls()) EXPECT_EQ(call.type, c.readAs) << call.op;
            EXPECT_TRUE(audio.musicPlaying());
            engine::SoundInfo info;
            std::string why;
            // Reads the same bytes directly as well, because the recorded calls show the type but
            // not the channels, rate or length.
            ASSERT_TRUE(engine::readSoundInfo(bytesOf(c.bytes), info, why)) << why;
            EXPECT_EQ(info.channels, c.channels);
            EXPECT_EQ(info.rate, c.rate);
            if (c.seconds >= 0) {
                EXPECT_NEAR(info.seconds, c.seconds, 1e-3);
            }
        } else {
            EXPECT_TRUE(output->calls().empty()) << "nothing reaches the back-end";
            EXPECT_FALSE(audio.musicPlaying());
            ASSERT_EQ(errors.size(), 1u) << "one line for the file";
            // The line must give both the reason and the file's name, so that it can be traced to
            // a sound.
            EXPECT_NE(errors[0].find(c.refusedFor), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find(c.name), std::string::npos) << errors[0];
        }
        // Checked for accepted and refused rows alike; the music call is logged under its own
        // event name and does not count here.
        EXPECT_EQ(log.named("effect").size(), 2u) << "the trace still says what was asked";
    }
}

// The generated pack's sounds are real MP3s, and read as such: the music is 16 s of stereo.
TEST(SoundFiles, TheGeneratedSoundsReadAsMp3) {
    engine::SoundInfo info;
    std::string why;
    engine::Files files;
    files.setRoots({BF_GENERATED_ASSET_DIR});
    engine::Bytes bytes;
    // Reading is asserted first, so a pack that cannot be read fails with its own reason and not
    // as a bad MP3.
    ASSERT_EQ(files.read("sounds/bg.mp3", bytes, why), engine::Files::Read::Done) << why;
    ASSERT_TRUE(engine::readSoundInfo(bytes, info, why)) << why;
    EXPECT_EQ(info.type, SoundType::Mp3);
    EXPECT_EQ(info.rate, 44100);
    EXPECT_EQ(info.channels, 2);
    // One frame is 1152 / 44100, about 0.026 s, so the tolerance leaves room for three extra
    // frames.
    EXPECT_NEAR(info.seconds, 16, 0.1);   // counted in whole frames, the encoder's own among them
}

}  // namespace
