#include "engine/audio/audio.h"

#include "engine/files/files.h"
#include "engine/trace/trace.h"

namespace engine {

Audio::Audio(Trace& trace, Files& files) : trace_(trace), files_(files) {}
Audio::~Audio() = default;

void Audio::setOutput(std::unique_ptr<AudioOutput> output) { output_ = std::move(output); }

bool Audio::find(const std::string& file, Playable& out) {
    out.path = files_.resolve(file);
    if (out.path.empty()) {
        if (missing_.insert(file).second) trace_.error("audio: sound file \"" + file + "\" not found; it is not played");
        return false;
    }
    if (!soundTypeOf(file, out.type)) {
        if (missing_.insert(file).second)
            trace_.error("audio: sound file \"" + file + "\" is of no type the game plays (.mp3, .wav); it is not played");
        return false;
    }
    auto known = checked_.find(out.path);
    if (known == checked_.end()) {
        SoundInfo info;
        std::string why;
        std::optional<SoundType> read;
        if (readSoundInfo(out.path, out.type, info, why))
            read = info.type;
        else
            trace_.error("audio: sound file \"" + file + "\" is not a playable " +
                         (out.type == SoundType::Mp3 ? "MP3" : "WAV") + " file: " + why + "; it is not played");
        known = checked_.emplace(out.path, read).first;
    }
    if (known->second) out.type = *known->second;
    return known->second.has_value();
}

void Audio::playMusic(const std::string& file, bool loop) {
    trace_.report("music", {Field::str("file", file), Field::boolean("loop", loop)});
    music_ = file;
    Playable sound;
    musicPlaying_ = find(file, sound);
    if (musicPlaying_ && output_) output_->playMusic(sound.path, sound.type, loop);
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
    Playable sound;
    if (!find(file, sound)) return 0;
    if (output_) output_->playEffect(sound.path, sound.type, loop, pitch, pan, gain);
    return nextEffect_++;
}

void Audio::stopAllEffects() {
    trace_.report("stop-effects");
    if (output_) output_->stopAllEffects();
}

}  // namespace engine
