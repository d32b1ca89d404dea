#pragma once
// A sound's samples, decoded a piece at a time from its bytes in memory: WAV by our own reader,
// MP3 through libmpg123, chosen by what the bytes are. Samples come out as floats in [-1, 1],
// interleaved, in one or two channels (a file of more plays its first two), at the file's own
// rate. Decoding happens on the engine thread only; the audio thread reads what was decoded.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/asset_file.h"

namespace engine {

using SoundBytes = std::shared_ptr<const Bytes>;

class Decoder {
public:
    virtual ~Decoder() = default;
    int channels() const { return channels_; }
    int rate() const { return rate_; }
    // Up to `frames` frames into `out` (channels() floats each); fewer only at the end of the
    // sound, 0 once there. A file broken part way ends where it breaks (error() says why).
    virtual size_t read(float* out, size_t frames) = 0;
    virtual bool rewind() = 0;   // to the first sample again
    const std::string& error() const { return error_; }

protected:
    int channels_ = 0, rate_ = 0;
    std::string error_;
};

// A decoder for the bytes, or null with the reason (one line) when they are no playable sound.
std::unique_ptr<Decoder> openDecoder(SoundBytes bytes, std::string& why);

// The two decoders, for openDecoder (and the benchmark that compares them with their libraries).
std::unique_ptr<Decoder> openWav(SoundBytes bytes, std::string& why);
std::unique_ptr<Decoder> openMp3(SoundBytes bytes, std::string& why);

}  // namespace engine
