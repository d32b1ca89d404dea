// The sound-file reader, fed any bytes as a ".wav" and as an ".mp3" file.
//
// The promise: a file is either read as a sound a decoder can play (1 to 8 channels, a sample
// rate a device plays, a finite playing time, the type its name gives, or WAV for a marked
// stand-in tone under an ".mp3" name) or refused with one line of reason.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/audio/sound_file.h"

namespace {

[[noreturn]] void broken(const std::string& what) {
    std::fprintf(stderr, "sound file property broken: %s\n", what.c_str());
    std::abort();
}

void check(const std::string& name, const uint8_t* data, size_t size) {
    const engine::Bytes bytes(data, data + size);
    engine::SoundType as;
    if (!engine::soundTypeOf(name, as)) broken("no type for " + name);
    engine::SoundInfo info;
    std::string why;
    if (!engine::readSoundInfo(bytes, as, info, why)) {
        if (why.empty()) broken(name + " refused without a reason");
        if (why.find('\n') != std::string::npos || why.find('\r') != std::string::npos) broken("a reason of more than one line: " + why);
        return;
    }
    if (!why.empty()) broken(name + " read, with a reason: " + why);
    if (info.type != as && !(as == engine::SoundType::Mp3 && info.type == engine::SoundType::Wav))
        broken(name + " read as another type than its name's");
    if (info.channels < 1 || info.channels > 8) broken(name + " read with " + std::to_string(info.channels) + " channels");
    if (info.rate < 1000 || info.rate > 384000) broken(name + " read at " + std::to_string(info.rate) + " samples a second");
    if (!std::isfinite(info.seconds) || info.seconds < 0) broken(name + " read with a playing time of " + std::to_string(info.seconds));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    check("fuzz.wav", data, size);
    check("fuzz.mp3", data, size);
    return 0;
}
