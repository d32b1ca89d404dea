#include "engine/audio/music_stream.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/mixer.h"

namespace engine {

namespace {
constexpr size_t Piece = 2048;   // frames decoded at a time
// The music a call adds at most: a track that starts fills the ring over its first frames (a
// frame plays 1/30 s) rather than decoding and resampling a whole second at once, which cost the
// frame that started it about 5 ms; what one call adds still outlasts a host's longest pull.
constexpr double SecondsACall = 0.3;
}

MusicStream::MusicStream(std::unique_ptr<Decoder> decoder, int rate, bool loop)
    : decoder_(std::move(decoder)), converter_(2, decoder_->rate(), rate), loop_(loop),
      piecesACall_(std::max(1, int(std::ceil(SecondsACall * decoder_->rate() / Piece)))),
      raw_(Piece * 2), in_(Piece * 2), out_(Piece * 2 * 9) {}

size_t MusicStream::decode() {
    size_t got = decoder_->read(raw_.data(), Piece);
    if (got == 0 && loop_ && decoder_->rewind()) got = decoder_->read(raw_.data(), Piece);
    if (decoder_->channels() == 1)
        for (size_t i = 0; i < got; ++i) in_[2 * i] = in_[2 * i + 1] = raw_[i];
    else
        std::copy(raw_.begin(), raw_.begin() + std::ptrdiff_t(2 * got), in_.begin());
    return got;
}

bool MusicStream::fill(Mixer& mixer) {
    // A piece converted may come out up to the rates' ratio larger: room for it is kept in out_.
    const size_t most = out_.size() / 2;
    for (int pieces = 0; pieces < piecesACall_ && !flushed_ && mixer.musicRoom() >= most;) {
        if (inAt_ == inFrames_ && !ended_) {
            inAt_ = 0;
            inFrames_ = decode();
            ended_ = inFrames_ == 0;
            ++pieces;
        }
        size_t made = 0;
        if (!ended_) {
            size_t taken = inFrames_ - inAt_;
            made = converter_.convert(in_.data() + 2 * inAt_, taken, out_.data(), most);
            inAt_ += taken;
        } else {
            size_t tail = converter_.tailFrames();
            made = converter_.passes() ? 0 : converter_.convert(nullptr, tail, out_.data(), most);
            flushed_ = true;
        }
        mixer.writeMusic(out_.data(), made);
    }
    return !flushed_;
}

}  // namespace engine
