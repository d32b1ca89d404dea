#pragma once
// The background track, streamed: decoded a piece at a time on the engine thread, brought to the
// output's rate and to stereo, and written into the mixer's ring ahead of what plays.
#include <memory>
#include <vector>

#include "engine/audio/decoder.h"
#include "engine/audio/rate_converter.h"

namespace engine {

class Mixer;

class MusicStream {
public:
    MusicStream(std::unique_ptr<Decoder> decoder, int rate, bool loop);
    // Tops the ring up as far as it has room, a few pieces a call at most; false once a track
    // that does not loop has ended.
    bool fill(Mixer& mixer);
    const std::string& error() const { return decoder_->error(); }

private:
    size_t decode();   // the next piece into in_, as stereo; 0 at the end
    std::unique_ptr<Decoder> decoder_;
    RateConverter converter_;
    bool loop_;
    int piecesACall_;   // pieces decoded in one fill at most
    bool ended_ = false, flushed_ = false;
    std::vector<float> raw_, in_, out_;
    size_t inAt_ = 0, inFrames_ = 0;   // stereo frames decoded, not yet converted
};

}  // namespace engine
