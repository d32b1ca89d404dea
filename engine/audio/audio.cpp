#include "engine/audio/audio.h"

#include "engine/engine.h"
#include "engine/files/files.h"
#include "engine/trace/trace.h"

namespace engine {

Audio::Audio(Trace& trace) : trace_(trace) {}
Audio::Audio(Trace& trace, Files& files) : trace_(trace), files_(&files) {}
Audio::~Audio() = default;

void Audio::setOutput(std::unique_ptr<AudioOutput> output) { output_ = std::move(output); }

std::string Audio::pathOf(const std::string& file) {
    Files* files = files_ ? files_ : hasContext() ? &get().files : nullptr;
    std::string path = files ? files->resolve(file) : "";
    if (path.empty() && missing_.insert(file).second)
        trace_.error("audio: sound file \"" + file + "\" not found; it is not played");
    return path;
}

void Audio::playMusic(const std::string& file, bool loop) {
    trace_.report("music", {Field::str("file", file), Field::boolean("loop", loop)});
    music_ = file;
    std::string path = pathOf(file);
    musicPlaying_ = !path.empty();
    if (musicPlaying_ && output_) output_->playMusic(path, loop);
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
    std::string path = pathOf(file);
    if (path.empty()) return 0;
    if (output_) output_->playEffect(path, loop, pitch, pan, gain);
    return nextEffect_++;
}

void Audio::stopAllEffects() {
    trace_.report("stop-effects");
    if (output_) output_->stopAllEffects();
}

}  // namespace engine
