#pragma once
// Interleaved float samples from one rate to another with speexdsp's resampler: a sound decoded at
// its file's rate is played at the output's. The whole of a sound comes out: the filter's delay is
// skipped at the start and its tail flushed at the end.
#include <cstddef>
#include <vector>

typedef struct SpeexResamplerState_ SpeexResamplerState;

namespace engine {

class RateConverter {
public:
    RateConverter(int channels, int from, int to);
    ~RateConverter();
    RateConverter(const RateConverter&) = delete;
    RateConverter& operator=(const RateConverter&) = delete;

    // Converts from `in` (`inFrames` frames) into `out` (room for `outFrames`); returns the frames
    // made and sets `inFrames` to the frames taken. Null `in` flushes the filter's tail.
    size_t convert(const float* in, size_t& inFrames, float* out, size_t outFrames);
    void reset();     // a new sound from its start
    bool passes() const { return state_ == nullptr; }   // same rates: copied unchanged
    size_t tailFrames() const;                          // what a flush takes in

private:
    int channels_;
    SpeexResamplerState* state_ = nullptr;
};

// A whole sound at another rate.
std::vector<float> convertRate(const std::vector<float>& in, int channels, int from, int to);

}  // namespace engine
