/*
 * Turns the game's sound commands into one mixer state, edited here and published whole. A file
 * name is looked up and checked once, then its bytes become either a decoded clip held by a voice
 * slot or a decoder streamed into the mixer's ring. Commands that change what sounds edit the
 * state first and publish after, and each publish carries a new version number. That number
 * decides when a clip given up by a voice may be freed. The music and the ending of finished
 * effects depend on the regular call with the game's clock.
 */
#include "engine/audio/audio.h"

#include <cmath>

#include "engine/audio/music_stream.h"
#include "engine/files/files.h"
#include "engine/trace/trace.h"

namespace engine {

namespace {

constexpr uint64_t LargestFile = 32u << 20;   // bytes; no sound of the game comes near
constexpr double EndSlack = 0.25;           // seconds an effect is kept past its end

// NaN fails both comparisons and would pass through unchanged, so it is turned into the low bound:
// a NaN gain is silence.
float within(float v, float low, float high) { return std::isnan(v) ? low : v < low ? low : v > high ? high : v; }

// Gain and pan as per-channel gains: equal power across the pan, a centred sound at its gain.
void panned(float pan, float gain, int channels, float& left, float& right) {
    // Pan -1 to 1 becomes an angle of 0 to a quarter turn. Centred, both sides are sqrt(2) *
    // cos(45°) = 1; hard left gives 1.41 and 0, so the squares add up to 2 throughout.
    const double angle = (within(pan, -1, 1) + 1) * M_PI / 4;
    double l = std::sqrt(2.0) * std::cos(angle), r = std::sqrt(2.0) * std::sin(angle);
    if (channels == 2) {   // a stereo sound is balanced, never made louder than it is
        l = std::min(l, 1.0);
        r = std::min(r, 1.0);
    }
    left = float(l * within(gain, 0, 1));
    right = float(r * within(gain, 0, 1));
}

}  // namespace

Audio::Audio(Trace& trace, Files& files) : trace_(trace), files_(files), mixer_(std::make_unique<Mixer>(MixFormat{})) {}
Audio::~Audio() = default;

void Audio::setFormat(const MixFormat& format) {
    stream_.reset();
    // Voices end before the state is wiped, since the clip each one holds is known only from its
    // row.
    for (int slot = 0; slot < MaxEffects; ++slot) endVoice(slot);
    mixer_ = std::make_unique<Mixer>(format);
    state_ = MixState{};
    state_.musicVolume = volume_;
}

void Audio::setOutput(std::unique_ptr<AudioOutput> output) { output_ = std::move(output); }

// A refusal is stored as an empty entry, so asking again neither opens the file nor reports it
// twice. The pointer aims into the map and lasts until that entry is emptied or erased.
const SoundData* Audio::find(const std::string& file) {
    auto known = checked_.find(file);
    if (known == checked_.end()) known = checked_.emplace(file, read(file)).first;
    return known->second ? &*known->second : nullptr;
}

std::optional<SoundData> Audio::read(const std::string& file) {
    Files::Opened opened = files_.open(file);
    if (!opened.file && opened.problem.empty()) {
        trace_.error("audio: sound file \"" + file + "\" not found; it is not played");
        return std::nullopt;
    }
    auto bytes = std::make_shared<Bytes>();
    // When the file did not open, the test below stops at once and this reason is the one
    // reported.
    std::string why = opened.problem;
    SoundInfo info;
    if (!opened.file || !readWhole(*opened.file, *bytes, LargestFile, why) || !readSoundInfo(*bytes, info, why)) {
        trace_.error("audio: sound file \"" + file + "\" is not a playable sound file: " + why + "; it is not played");
        return std::nullopt;
    }
    return SoundData{.where = opened.where, .type = info.type, .bytes = std::move(bytes)};
}

const Clip* Audio::clipOf(const std::string& file, const SoundData& sound) {
    if (const Clip* known = clips_.find(file)) return known;
    Clip clip;
    std::string why;
    if (!decodeClip(sound.bytes, mixer_->format().rate, clip, why)) {
        trace_.error("audio: sound file \"" + file + "\" plays nothing: " + why + "; it is not played");
        // This destroys the data `sound` refers to, so it must not be used afterwards.
        checked_[file] = std::nullopt;   // reported once
        return nullptr;
    }
    clip.type = sound.type;
    return clips_.add(file, std::move(clip));
}

void Audio::endVoice(int slot) {
    VoiceRow& row = state_.voices[slot];
    // Serial 0 marks a free slot, which has no clip to give up. The version passed is the one the
    // next publish will carry, the first state without this voice.
    if (row.serial) clips_.letGo(row.clip, nextVersion_);
    row = VoiceRow{};
    voices_[slot] = Voice{};
}

void Audio::publish() {
    state_.version = nextVersion_++;
    mixer_->publish(state_);
    // Trimmed after publishing, and only clips whose version the mixer has released may go.
    clips_.trim([this](uint64_t version) { return mixer_->released(version); });
}

void Audio::playMusic(const std::string& file, bool loop) {
    trace_.report("music", {Field::str("file", file), Field::boolean("loop", loop)});
    music_ = file;
    const SoundData* sound = find(file);
    std::string why;
    std::unique_ptr<Decoder> decoder = sound ? openDecoder(sound->bytes, why) : nullptr;
    if (sound && !decoder) {
        trace_.error("audio: sound file \"" + file + "\" plays nothing: " + why + "; it is not played");
        checked_[file] = std::nullopt;   // reported once
        sound = nullptr;
    }
    // Whatever played before stops; the new track's samples follow it in the ring.
    stream_ = decoder ? std::make_unique<MusicStream>(std::move(decoder), mixer_->format().rate, loop) : nullptr;
    state_.musicSerial = nextSerial_++;
    // Taken before the first fill, so it marks where the new track's own samples begin.
    state_.musicFrom = mixer_->musicWritten();
    state_.musicOn = stream_ != nullptr;
    if (stream_) stream_->fill(*mixer_);
    publish();
    musicPlaying_ = stream_ != nullptr;
    if (musicPlaying_ && output_) output_->playMusic(*sound, loop);
}

void Audio::stopMusic() {
    trace_.report("stop-music");
    musicPlaying_ = false;
    stream_.reset();
    state_.musicSerial = nextSerial_++;
    state_.musicFrom = mixer_->musicWritten();
    state_.musicOn = false;
    publish();
    if (output_) output_->stopMusic();
}

void Audio::setMusicVolume(float volume) {
    volume_ = volume < 0 ? 0 : volume > 1 ? 1 : volume;
    trace_.report("music-volume", {Field::num("value", volume_)});
    state_.musicVolume = volume_;
    publish();
    if (output_) output_->setMusicVolume(volume_);
}

int Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    trace_.report("effect", {Field::str("file", file), Field::boolean("loop", loop)});
    const SoundData* sound = find(file);
    const Clip* clip = sound ? clipOf(file, *sound) : nullptr;
    if (!clip) return 0;
    if (output_) output_->playEffect(*sound, loop, pitch, pan, gain);

    int slot = 0;
    // The first free slot wins. With none free the lowest serial is the oldest voice, as serials
    // only grow: of 9, 4 and 7, the 4 is replaced.
    for (int k = 0; k < MaxEffects; ++k) {
        if (!state_.voices[k].serial) {
            slot = k;
            break;
        }
        if (state_.voices[k].serial < state_.voices[slot].serial) slot = k;
    }
    if (state_.voices[slot].serial) {
        trace_.report("effect-dropped", {Field::str("file", voices_[slot].file)});
        endVoice(slot);
    }
    VoiceRow& row = state_.voices[slot];
    row.serial = nextSerial_++;
    row.clip = clip;
    row.loop = loop;
    row.pitch = within(pitch, LowestPitch, HighestPitch);
    panned(pan, gain, clip->channels, row.left, row.right);
    // Held before publishing, because the trim in there could otherwise drop the clip just added.
    clips_.hold(clip);
    // A 2 second clip at pitch 2 lasts 1 second, so its slot is freed 1.25 seconds from now.
    voices_[slot] = Voice{.file = file, .endsAt = now_ + clip->seconds() / row.pitch + EndSlack};
    publish();
    return nextEffect_++;
}

void Audio::stopAllEffects() {
    trace_.report("stop-effects");
    for (int slot = 0; slot < MaxEffects; ++slot) endVoice(slot);
    publish();
    if (output_) output_->stopAllEffects();
}

void Audio::dropReadSounds() {
    std::erase_if(checked_, [](const auto& entry) { return entry.second.has_value(); });
    // The decoded effects too, but those a voice may still be playing.
    const size_t budget = clips_.budget();
    // A budget of zero makes the trim consider every clip, not just the excess; the real budget is
    // put back after it.
    clips_.setBudget(0);
    clips_.trim([this](uint64_t version) { return mixer_->released(version); });
    clips_.setBudget(budget);
}

void Audio::setPaused(bool paused) {
    state_.paused = paused;
    publish();
}

void Audio::advance(double now) {
    now_ = now;
    bool ended = false;
    for (int slot = 0; slot < MaxEffects; ++slot) {
        if (state_.voices[slot].serial && !state_.voices[slot].loop && now >= voices_[slot].endsAt) {
            endVoice(slot);
            ended = true;
        }
    }
    if (stream_ && !stream_->fill(*mixer_)) stream_.reset();   // a track played to its end
    if (ended) publish();
}

int Audio::effectsPlaying() const {
    int count = 0;
    for (const VoiceRow& row : state_.voices) count += row.serial != 0;
    return count;
}

}  // namespace engine
