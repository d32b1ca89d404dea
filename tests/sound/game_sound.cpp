/*
 * Runs a scripted game in a desktop session and records its sound in two forms: the trace's sound
 * events and the peaks of the pulled mix. The constructor subscribes to the trace and, if asked,
 * hooks a pull before each frame; play then launches the game and runs the steps, which drives
 * both. The events are guarded by a lock, but the sample state is not, so envelope and loudest
 * must not be read while a pull is under way.
 */
#include "tests/sound/game_sound.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "desktop/script_runner.h"
#include "desktop/trace_writer.h"
#include "engine/audio/clip.h"

namespace sound_testing {

namespace {

desktop::SessionSettings quiet() {
    desktop::SessionSettings s;
    s.silentErrors = true;
    return s;
}

}  // namespace

GameSound::GameSound(bool pullEachFrame) : session_(quiet()) {
    subscription_ = session_.trace().subscribe([this](const engine::Event& e) {
        if (e.ev != "effect" && e.ev != "music" && e.ev != "stop-effects" && e.ev != "stop-music" &&
            e.ev != "music-volume")
            return;
        SoundEvent s{.t = e.t, .ev = e.ev, .file = e.text("file")};
        // An event without this field leaves the default, so loop stays false, and value likewise
        // stays 0.
        if (const engine::Field* loop = e.find("loop")) s.loop = loop->flag;
        if (const engine::Field* value = e.find("value")) s.value = value->number;
        std::lock_guard<std::mutex> hold(lock_);
        events_.push_back(s);
    });
    // Without the hook nothing fills the envelope, so it stays empty and loudest returns 0.
    if (!pullEachFrame) return;
    // Up to the end of the coming step: a sound started at game time t starts t seconds in.
    session_.addBeforeFrameHook([this] {
        const double end = session_.stage().time() + session_.stage().interval();
        // The count comes from the absolute end time less what was already pulled, so rounding
        // does not build up over a long game. A 1/30 s step gives 1600 frames.
        pull(int(std::llround(end * Rate) - pulled_));
    });
}

// The callback holds this, and session_, declared first, is destroyed last; an event traced then
// would reach members already gone.
GameSound::~GameSound() { session_.trace().unsubscribe(subscription_); }

void GameSound::pull(int frames) {
    if (frames <= 0) return;
    pulled_ += frames;
    samples_.resize(size_t(frames) * 2);
    bobbinfair_audio(session_.game(), samples_.data(), frames);
    for (int i = 0; i < frames; ++i) {
        blockPeak_ = std::max({blockPeak_, std::fabs(samples_[2 * size_t(i)]), std::fabs(samples_[2 * size_t(i) + 1])});
        // A block may span pulls: 1600 frames fill three blocks of 480 and carry 160 over.
        if (++blockFill_ == BlockFrames) {
            envelope_.push_back(blockPeak_);
            blockPeak_ = 0;
            blockFill_ = 0;
        }
    }
}

bool GameSound::play(const std::vector<desktop::Step>& steps, std::string& why) {
    desktop::TraceWriter trace(session_.trace());
    // Seeded before the launch, with a fixed value, so start-up draws from it too.
    session_.seed(20240618);
    if (!session_.launch("", why)) return false;
    desktop::ScriptFailure failure;
    if (desktop::runScript(session_, trace, steps, failure, false, trace.errors())) return true;
    why = "line " + std::to_string(failure.line) + ": " + failure.message;
    return false;
}

std::vector<SoundEvent> GameSound::events() const {
    std::lock_guard<std::mutex> hold(lock_);
    return events_;
}

float GameSound::loudest(double from, double to) const {
    // The small addition guards against products just under a whole number: 0.29 * 100 can come
    // out as 28.999…, which would pick block 28 instead of 29.
    const auto a = size_t(std::max(0.0, std::floor(from * 100 + 1e-6)));
    const auto b = std::min(envelope_.size(), size_t(std::max(0.0, std::floor(to * 100 + 1e-6))));
    float most = 0;
    for (size_t i = a; i < b; ++i) most = std::max(most, envelope_[i]);
    return most;
}

double GameSound::fileSeconds(const std::string& file) {
    auto bytes = std::make_shared<engine::Bytes>();
    std::string why;
    if (session_.context().files.read(file, *bytes, why) != engine::Files::Read::Done) return -1;
    engine::Clip clip;
    return engine::decodeClip(bytes, Rate, clip, why) ? clip.seconds() : -1;
}

bool wholeGameWithTheMusicOff(std::vector<desktop::Step>& steps, std::string& why) {
    const std::string path = std::string(BF_SOURCE_DIR) + "/desktop/walkthroughs/whole_game.txt";
    std::ifstream in(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The menu's touches open 4 s in, after the script's first "wait 4.1".
    const std::string opened = "expect-scene MainMenu\nwait 4.1\n";
    const size_t at = text.find(opened);
    // A script file that could not be opened also ends here, as its text is empty.
    if (at == std::string::npos) {
        why = "the whole-game walkthrough no longer waits for the menu as expected";
        return false;
    }
    text.insert(at + opened.size(), "tap 43,760\nwait 1\n");
    std::istringstream script(text);
    desktop::ScriptError bad;
    if (desktop::parseScript(script, steps, bad)) return true;
    // The line is counted in the edited text, so past the insertion it is two more than in the
    // file.
    why = "line " + std::to_string(bad.line) + ": " + bad.message;
    return false;
}

}  // namespace sound_testing
