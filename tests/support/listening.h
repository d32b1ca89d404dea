#pragma once
// Measuring mixed sound the way an ear would: loudness over a stretch, the pitch of a tone from
// its zero crossings, where sound starts and ends. Samples are interleaved floats.
#include <cmath>
#include <cstddef>
#include <vector>

namespace testing_support {

struct Heard {
    const std::vector<float>& samples;
    int channels = 2;
    int rate = 48000;

    size_t frames() const { return samples.size() / size_t(channels); }
    float at(size_t frame, int channel) const { return samples[frame * size_t(channels) + size_t(channel)]; }

    // Root mean square of one channel over [from, to) seconds.
    double rms(int channel, double from, double to) const {
        const size_t a = first(from), b = first(to);
        double sum = 0;
        for (size_t i = a; i < b; ++i) sum += double(at(i, channel)) * at(i, channel);
        return b > a ? std::sqrt(sum / double(b - a)) : 0;
    }
    // The tone's frequency over [from, to) seconds, from its upward zero crossings.
    double hertz(int channel, double from, double to) const {
        const size_t a = first(from), b = first(to);
        size_t firstCross = 0, lastCross = 0, crossings = 0;
        for (size_t i = a + 1; i < b; ++i) {
            if (at(i - 1, channel) < 0 && at(i, channel) >= 0) {
                if (crossings++ == 0) firstCross = i;
                lastCross = i;
            }
        }
        return crossings > 1 ? double(crossings - 1) * rate / double(lastCross - firstCross) : 0;
    }
    // Seconds to the first and past the last sample louder than `floor` in any channel; -1 if none.
    double start(float floor = 1e-3f) const {
        for (size_t i = 0; i < samples.size(); ++i)
            if (std::fabs(samples[i]) > floor) return double(i / size_t(channels)) / rate;
        return -1;
    }
    double end(float floor = 1e-3f) const {
        for (size_t i = samples.size(); i-- > 0;)
            if (std::fabs(samples[i]) > floor) return double(i / size_t(channels) + 1) / rate;
        return -1;
    }
    float peak() const {
        float most = 0;
        for (float v : samples) most = std::fmax(most, std::fabs(v));
        return most;
    }

private:
    size_t first(double seconds) const {
        const auto f = size_t(std::lround(seconds * rate));
        return f < frames() ? f : frames();
    }
};

}  // namespace testing_support
