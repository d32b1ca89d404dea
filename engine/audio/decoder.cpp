/*
 * Picks the decoder from what the bytes hold, not from a file name; null bytes give null without a
 * reason.
 */
#include "engine/audio/decoder.h"

#include "engine/audio/sound_file.h"

namespace engine {

std::unique_ptr<Decoder> openDecoder(SoundBytes bytes, std::string& why) {
    SoundInfo info;
    if (!bytes || !readSoundInfo(bytes->data(), bytes->size(), info, why)) return nullptr;
    return info.type == SoundType::Wav ? openWav(std::move(bytes), why) : openMp3(std::move(bytes), why);
}

}  // namespace engine
