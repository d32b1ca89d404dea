#include "engine/audio/audio.h"

#include "engine/files/files.h"
#include "engine/trace/trace.h"

namespace engine {

Audio::Audio(Trace& trace, Files& files) : trace_(trace), files_(files) {}
Audio::~Audio() = default;

void Audio::setOutput(std::unique_ptr<AudioOutput> output) { output_ = std::move(output); }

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
    SoundData sound;
    if (!soundTypeOf(file, sound.type)) {
        trace_.error("audio: sound file \"" + file + "\" is of no type the game plays (.mp3, .wav); it is not played");
        return std::nullopt;
    }
    auto bytes = std::make_shared<Bytes>();
    std::string why = opened.problem;
    SoundInfo info;
    if (!opened.file || !readWhole(*opened.file, *bytes, UINT64_MAX, why) || !readSoundInfo(*bytes, sound.type, info, why)) {
        trace_.error("audio: sound file \"" + file + "\" is not a playable " + (sound.type == SoundType::Mp3 ? "MP3" : "WAV") +
                     " file: " + why + "; it is not played");
        return std::nullopt;
    }
    sound.where = opened.where;
    sound.type = info.type;
    sound.bytes = std::move(bytes);
    return sound;
}

void Audio::playMusic(const std::string& file, bool loop) {
    trace_.report("music", {Field::str("file", file), Field::boolean("loop", loop)});
    music_ = file;
    const SoundData* sound = find(file);
    musicPlaying_ = sound != nullptr;
    if (sound && output_) output_->playMusic(*sound, loop);
}

void Audio::stopMusic() {
    trace_.report("stop-music");
    musicPlaying_ = false;
    if (output_) output_->stopMusic();
}

void Audio::setMusicVolume(float volume) {
    volume_ = volume < 0 ? 0 : volume > 1 ? 1 : volume;
    trace_.report("music-volume", {Field::num("value", volume_)});
    if (output_) output_->setMusicVolume(volume_);
}

int Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    trace_.report("effect", {Field::str("file", file), Field::boolean("loop", loop)});
    const SoundData* sound = find(file);
    if (!sound) return 0;
    if (output_) output_->playEffect(*sound, loop, pitch, pan, gain);
    return nextEffect_++;
}

void Audio::stopAllEffects() {
    trace_.report("stop-effects");
    if (output_) output_->stopAllEffects();
}

void Audio::dropReadSounds() {
    std::erase_if(checked_, [](const auto& entry) { return entry.second.has_value(); });
}

}  // namespace engine
