/*
 * Builds sounds as vectors of float samples, with times given in seconds and turned into sample
 * counts by one shared rounding rule. Generators and filters return new tracks, while the
 * envelope, mixing and level functions change the caller's track in place. Mixing adds without
 * limiting, so a sum can pass 1 until it is normalised. The only state that outlives a call is the
 * random source, which the caller owns.
 */
#include "tools/assetgen/synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen::synth {

size_t sampleAt(double seconds) { return static_cast<size_t>(std::lround(std::max(0.0, seconds) * Rate)); }

Track silence(double seconds) { return Track(sampleAt(seconds), 0.0f); }

// A zero state would stay zero forever, which is why the constructor replaces a zero seed.
uint32_t Random::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

// Dividing by 2^32 keeps the result below 1.
double Random::uniform() { return next() / 4294967296.0; }

double Random::between(double low, double high) { return low + (high - low) * uniform(); }

// Each sample advances the caller's source, so the order of calls decides which noise each track
// gets.
Track noise(double seconds, Random& random) {
    Track out(sampleAt(seconds));
    for (float& sample : out) sample = random.noise();
    return out;
}

namespace {

struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    // Replaces the coefficients but leaves the sample history alone, so it can be called
    // mid-track. The clamp keeps the frequency between 10 and 19845 Hz, under half the sample
    // rate; `q` must not be zero.
    void set(Pass pass, double hertz, double q) {
        const double w = 2 * M_PI * std::clamp(hertz, 10.0, Rate * 0.45) / Rate;
        const double alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
        switch (pass) {
            case Pass::Low: b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2; break;
            case Pass::High: b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2; break;
            case Pass::Band: b0 = alpha, b1 = 0, b2 = -alpha; break;
        }
        b0 /= a0, b1 /= a0, b2 /= a0;
        a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
    }
    float step(float x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older values must move first, or x1 and y1 would be lost.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return static_cast<float>(y);
    }
};

double waveAt(Wave wave, double phase) {   // phase in turns
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine: return std::sin(2 * M_PI * p);
        case Wave::Triangle: return p < 0.25 ? 4 * p : p < 0.75 ? 2 - 4 * p : 4 * p - 4;   // from 0, as a sine
        case Wave::Square: return p < 0.5 ? 0.7 : -0.7;
    }
    return 0;
}

}  // namespace

Track filtered(const Track& in, Pass pass, double hertz, double q) {
    Biquad filter;
    filter.set(pass, hertz, q);
    Track out(in.size());
    for (size_t i = 0; i < in.size(); ++i) out[i] = filter.step(in[i]);
    return out;
}

Track swept(const Track& in, double from, double to, double q) {
    Biquad filter;
    Track out(in.size());
    constexpr size_t Block = 64;   // the centre moves in small steps; the state carries over
    for (size_t i = 0; i < in.size(); ++i) {
        // Equal times give equal ratios: 200 to 800 Hz is at 400 halfway. Both ends must be above
        // zero.
        if (i % Block == 0) filter.set(Pass::Band, from * std::pow(to / from, static_cast<double>(i) / in.size()), q);
        out[i] = filter.step(in[i]);
    }
    return out;
}

Track tone(double seconds, double from, double to, Wave wave) {
    Track out(sampleAt(seconds));
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<float>(waveAt(wave, phase));
        // Summing the phase keeps the wave unbroken while the pitch moves.
        phase += from * std::pow(to / from, static_cast<double>(i) / out.size()) / Rate;
    }
    return out;
}

Track struck(double seconds, double hertz, double halfLife, const std::vector<Partial>& partials) {
    Track out(sampleAt(seconds));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / Rate;
        double sum = 0;
        // Higher partials die away faster, as they do on a struck bar.
        for (const Partial& p : partials) sum += p.level * std::sin(2 * M_PI * hertz * p.ratio * t) * std::exp2(-t * p.ratio / halfLife);
        // The 2 ms rise avoids a click at the start.
        out[i] = static_cast<float>(sum * std::min(1.0, t / 0.002));
    }
    return out;
}

void shape(Track& track, const std::function<double(double)>& gain) {
    for (size_t i = 0; i < track.size(); ++i) track[i] = static_cast<float>(track[i] * gain(static_cast<double>(i) / Rate));
}

void decay(Track& track, double attack, double halfLife) {
    // With an attack of 0 the first branch is never taken, so nothing divides by zero.
    shape(track, [=](double t) { return t < attack ? t / attack : std::exp2(-(t - attack) / halfLife); });
}

void fadeEnds(Track& track, double in, double out, int rate) {
    // At least one sample each, so a zero-length fade cannot divide by zero. Where fades overlap
    // on a short track, the smaller gain wins.
    const double rise = std::max(1.0, in * rate), fall = std::max(1.0, out * rate), length = static_cast<double>(track.size());
    for (size_t i = 0; i < track.size(); ++i)
        track[i] = static_cast<float>(track[i] * std::min({1.0, i / rise, (length - 1 - i) / fall}));
}

void mixAt(Track& into, const Track& part, double at, double gain) {
    const size_t start = sampleAt(at);
    if (into.size() < start + part.size()) into.resize(start + part.size(), 0.0f);
    for (size_t i = 0; i < part.size(); ++i) into[start + i] += static_cast<float>(part[i] * gain);
}

void normalise(Track& track, double peak) {
    float largest = 0;
    for (float sample : track) largest = std::max(largest, std::fabs(sample));
    // A silent or empty track is left as it is.
    if (largest > 0)
        for (float& sample : track) sample = static_cast<float>(sample * peak / largest);
}

// Twelve notes double the frequency, so 81 gives 880 Hz.
double noteHertz(int midiNote) { return 440.0 * std::exp2((midiNote - 69) / 12.0); }

}  // namespace assetgen::synth
