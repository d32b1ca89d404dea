// The whole game listened to: its mix pulled through bobbinfair_audio and held against its trace.
// The music is turned off with the menu's sound button once its touches open, so from then on
// every sound heard is an effect the trace started.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "tests/sound/game_sound.h"

namespace {

using sound_testing::GameSound;
using sound_testing::SoundEvent;

constexpr float Silence = 1e-4f;
constexpr float Audible = 1e-3f;   // -60 dB: the music is off, so this is an effect
constexpr double Onset = 0.05;         // a sound is heard this soon after the trace starts it
constexpr double FrameSeconds = 1.0 / 30;

struct Window {
    double from, to;
    std::string file;
};

// One play of the whole game, listened to in several ways.
class WholeGame {
public:
    WholeGame() : game(std::make_unique<GameSound>()) {
        std::vector<desktop::Step> steps;
        std::string why;
        played = sound_testing::wholeGameWithTheMusicOff(steps, why) && game->play(steps, why);
        EXPECT_TRUE(played) << why;
        events = std::make_unique<std::vector<SoundEvent>>(game->events());
    }
    void isSilentUntilItsFirstSound();
    void hearsEveryEffectAsItStarts();
    void hearsALoneEffectAsLongAsItsFile();
    void hearsTheMusicUntilTheSoundButtonTurnsItOff();
    bool played = false;

private:
    // When each effect may sound: from its start to its file's end (a loop, to the next stop),
    // cut at the first "stop all" after it.
    std::vector<Window> effectWindows() {
        std::vector<Window> windows;
        for (size_t i = 0; i < events->size(); ++i) {
            const SoundEvent& e = (*events)[i];
            if (e.ev != "effect") continue;
            double end = e.loop ? 1e9 : e.t + seconds(e.file);
            for (size_t j = i + 1; j < events->size(); ++j)
                if ((*events)[j].ev == "stop-effects") {
                    end = std::min(end, (*events)[j].t + FrameSeconds);
                    break;
                }
            windows.push_back({e.t, end, e.file});
        }
        return windows;
    }
    double seconds(const std::string& file) {
        auto known = lengths.find(file);
        if (known == lengths.end()) known = lengths.emplace(file, game->fileSeconds(file)).first;
        return known->second;
    }
    double musicOffAt() {
        for (const SoundEvent& e : *events)
            if (e.ev == "music-volume" && e.value == 0 && e.t > 1) return e.t;
        return -1;
    }
    std::unique_ptr<GameSound> game;
    std::unique_ptr<std::vector<SoundEvent>> events;
    std::map<std::string, double> lengths;
};

void WholeGame::isSilentUntilItsFirstSound() {
    auto first = std::find_if(events->begin(), events->end(), [](const SoundEvent& e) { return e.ev == "effect"; });
    if (first == events->end()) return ADD_FAILURE() << "no effect played";
    EXPECT_GT(first->t, 0.1);
    EXPECT_LE(game->loudest(0, first->t), Silence);
    EXPECT_GT(game->loudest(first->t, first->t + Onset), Audible) << first->file;
}

void WholeGame::hearsEveryEffectAsItStarts() {
    int heard = 0;
    for (const Window& w : effectWindows()) {
        if (w.to <= w.from + Onset) continue;   // stopped before it could be heard
        EXPECT_GT(game->loudest(w.from, w.from + Onset), Audible) << w.file << " at " << w.from;
        ++heard;
    }
    EXPECT_GT(heard, 300) << "the whole game's effects";
}

void WholeGame::hearsALoneEffectAsLongAsItsFile() {
    const std::vector<Window> windows = effectWindows();
    int alone = 0;
    for (size_t i = 0; i < windows.size(); ++i) {
        const Window& w = windows[i];
        const double length = seconds(w.file);
        // Cut short, with the music, or past the end of the run.
        if (w.to < w.from + length || w.from < musicOffAt() || w.to + 0.1 > double(game->envelope().size()) / 100)
            continue;
        const bool overlaps = std::any_of(windows.begin(), windows.end(), [&](const Window& o) {
            return &o != &w && o.from < w.to + 0.1 && o.to > w.from - 0.1;
        });
        if (overlaps) continue;
        ++alone;
        EXPECT_LE(game->loudest(w.from - 0.05, w.from - 0.01), Silence) << w.file << " at " << w.from;
        EXPECT_GT(game->loudest(w.to - 0.03, w.to - 0.01), Silence) << w.file << " at " << w.from << " ends early";
        EXPECT_LE(game->loudest(w.to + 0.01, w.to + 0.1), Silence) << w.file << " at " << w.from << " goes on";
    }
    EXPECT_GT(alone, 5);
}

void WholeGame::hearsTheMusicUntilTheSoundButtonTurnsItOff() {
    const double off = musicOffAt();
    if (off <= 0) return ADD_FAILURE() << "the sound button did not turn the music off";
    auto music = std::find_if(events->begin(), events->end(), [](const SoundEvent& e) { return e.ev == "music"; });
    if (music == events->end()) return ADD_FAILURE() << "no music played";
    EXPECT_GT(game->loudest(music->t + Onset, off), Audible) << "the music was heard";
    // From then on, whatever sounds is an effect the trace started (and not yet stopped).
    const std::vector<Window> windows = effectWindows();
    int stray = 0;
    const auto& envelope = game->envelope();
    for (size_t block = size_t((off + FrameSeconds) * 100) + 1; block < envelope.size(); ++block) {
        if (envelope[block] <= Silence) continue;
        const double t = double(block) / 100;
        const bool explained = std::any_of(windows.begin(), windows.end(), [&](const Window& w) {
            return t >= w.from - 0.01 && t <= w.to + 0.02;
        });
        if (!explained && ++stray <= 5) ADD_FAILURE() << "sound at " << t << " s that no effect explains";
    }
    EXPECT_EQ(stray, 0);
}

TEST(WholeGameHeard, AgainstItsTrace) {
    WholeGame whole;
    ASSERT_TRUE(whole.played);
    {
        SCOPED_TRACE("silent until its first sound");
        whole.isSilentUntilItsFirstSound();
    }
    {
        SCOPED_TRACE("every effect heard as it starts");
        whole.hearsEveryEffectAsItStarts();
    }
    {
        SCOPED_TRACE("a lone effect as long as its file");
        whole.hearsALoneEffectAsLongAsItsFile();
    }
    {
        SCOPED_TRACE("the music until the sound button, then only effects");
        whole.hearsTheMusicUntilTheSoundButtonTurnsItOff();
    }
}

}  // namespace
