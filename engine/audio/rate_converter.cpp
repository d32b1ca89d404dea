/*
 * Converts sound between two rates, whole or in pieces, since the filter's history lives on in
 * state_ between calls. The order is convert() until the input is used up, then one convert() with
 * null input and tailFrames() frames; reset() comes before another sound. convertRate() runs that
 * sequence over a sound held in memory.
 */
#include "engine/audio/rate_converter.h"

#include <speex/speex_resampler.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
constexpr int Quality = 5;   // once per sound, off the audio thread: quality over speed
}

RateConverter::RateConverter(int channels, int from, int to) : channels_(channels) {
    if (from != to) {
        int err = 0;
        state_ = speex_resampler_init(spx_uint32_t(channels), spx_uint32_t(from), spx_uint32_t(to), Quality, &err);
        if (state_) speex_resampler_skip_zeros(state_);
    }
}

RateConverter::~RateConverter() {
    if (state_) speex_resampler_destroy(state_);
}

void RateConverter::reset() {
    if (!state_) return;
    speex_resampler_reset_mem(state_);
    speex_resampler_skip_zeros(state_);
}

size_t RateConverter::tailFrames() const { return state_ ? size_t(speex_resampler_get_input_latency(state_)) : 0; }

size_t RateConverter::convert(const float* in, size_t& inFrames, float* out, size_t outFrames) {
    if (!state_) {
        // With no resampler there is no tail, so a flush makes nothing.
        const size_t n = in ? std::min(inFrames, outFrames) : 0;
        if (n) std::memcpy(out, in, n * size_t(channels_) * sizeof(float));
        inFrames = n;
        return n;
    }
    // The filter holds back its last input frames; silence fed in after them pushes them out.
    std::vector<float> zeros;
    if (!in) {
        zeros.assign(inFrames * size_t(channels_), 0.0f);
        in = zeros.data();
    }
    spx_uint32_t taken = spx_uint32_t(inFrames), made = spx_uint32_t(outFrames);
    speex_resampler_process_interleaved_float(state_, in, &taken, out, &made);
    inFrames = taken;
    return made;
}

std::vector<float> convertRate(const std::vector<float>& in, int channels, int from, int to) {
    if (from == to) return in;
    RateConverter converter(channels, from, to);
    const size_t inFrames = in.size() / size_t(channels);
    // Rounded up: 100 frames from 44100 to 48000 are 108.8, so 109. The buffer has 64 frames more,
    // and whatever the flush makes past this count is cut off below.
    const size_t outFrames = size_t((double(inFrames) * to + from - 1) / from);
    std::vector<float> out((outFrames + 64) * size_t(channels));
    size_t taken = inFrames;
    size_t made = converter.convert(in.data(), taken, out.data(), out.size() / size_t(channels));
    size_t tail = converter.tailFrames();
    made += converter.convert(nullptr, tail, out.data() + made * size_t(channels), out.size() / size_t(channels) - made);
    out.resize(std::min(made, outFrames) * size_t(channels));
    return out;
}

}  // namespace engine
