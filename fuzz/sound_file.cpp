// The sound reader and decoders, fed any bytes.
//
// The promise: bytes are either read as a sound the mixer can play (1 to 8 channels, a sample
// rate a device plays, a finite playing time) and then decoded to floats in one or two channels
// without reading past them, or refused with one line of reason.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/decoder.h"
#include "engine/audio/sound_file.h"

namespace {

[[noreturn]] void broken(const std::string& what) {
    std::fprintf(stderr, "sound file property broken: %s\n", what.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::SoundInfo info;
    std::string why;
    if (!engine::readSoundInfo(data, size, info, why)) {
        if (why.empty()) broken("refused without a reason");
        if (why.find('\n') != std::string::npos || why.find('\r') != std::string::npos) broken("a reason of more than one line: " + why);
        return 0;
    }
    if (info.channels < 1 || info.channels > 8) broken("read with " + std::to_string(info.channels) + " channels");
    if (info.rate < 1000 || info.rate > 384000) broken("read at " + std::to_string(info.rate) + " samples a second");
    if (!std::isfinite(info.seconds) || info.seconds < 0) broken("read with a playing time of " + std::to_string(info.seconds));
    auto bytes = std::make_shared<const std::vector<uint8_t>>(data, data + size);
    std::unique_ptr<engine::Decoder> decoder = engine::openDecoder(bytes, why);
    if (!decoder) return 0;
    if (decoder->channels() < 1 || decoder->channels() > 2) broken("decoded in " + std::to_string(decoder->channels()) + " channels");
    std::vector<float> samples(1024 * 2);
    for (int pieces = 0; pieces < 4096 && decoder->read(samples.data(), 1024) > 0; ++pieces)
        for (float v : samples)
            if (!std::isfinite(v)) broken("a sample that is not a number");
    return 0;
}
