/*
 * Appends an AudioCall to calls_ for each request and plays nothing, so entries stand in the order
 * of the calls. Of a sound only its `where` and type are kept.
 */
#include "engine/audio/recording_output.h"

namespace engine {
namespace {

// What a call does not pass keeps its default: a stopMusic entry also says Wav and has an empty
// path, so read `op` first.
AudioCall called(const char* op, const std::string& path = "", SoundType type = SoundType::Wav, bool loop = false) {
    AudioCall call;
    call.op = op;
    call.path = path;
    call.type = type;
    call.loop = loop;
    return call;
}

}  // namespace

void RecordingOutput::playMusic(const SoundData& sound, bool loop) {
    calls_.push_back(called("playMusic", sound.where, sound.type, loop));
}

void RecordingOutput::stopMusic() { calls_.push_back(called("stopMusic")); }

void RecordingOutput::setMusicVolume(float volume) {
    AudioCall call = called("setMusicVolume");
    call.volume = volume;
    calls_.push_back(call);
}

void RecordingOutput::playEffect(const SoundData& sound, bool loop, float pitch, float pan, float gain) {
    AudioCall call = called("playEffect", sound.where, sound.type, loop);
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    calls_.push_back(call);
}

void RecordingOutput::stopAllEffects() { calls_.push_back(called("stopAllEffects")); }

}  // namespace engine
