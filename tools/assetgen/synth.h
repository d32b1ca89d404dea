#pragma once
// The building blocks of the synthesised sounds: mono tracks at one rate, noise from a seeded
// source, filters, tones and envelopes. Everything is computed from its arguments alone, so the
// same recipe gives the same samples.
#include <cstdint>
#include <functional>
#include <vector>

namespace assetgen::synth {

constexpr int Rate = 44100;

using Track = std::vector<float>;

Track silence(double seconds);
size_t sampleAt(double seconds);

// A small seeded source (xorshift): the same seed, the same noise.
class Random {
public:
    explicit Random(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    uint32_t next();
    double uniform();                           // 0..1
    double between(double low, double high);
    float noise() { return static_cast<float>(uniform() * 2 - 1); }

private:
    uint32_t state_;
};

Track noise(double seconds, Random& random);

// Second-order filters with the usual audio-cookbook shapes; `q` 0.707 is flat.
enum class Pass { Low, High, Band };
Track filtered(const Track& in, Pass pass, double hertz, double q = 0.707);
// A band-pass whose centre moves from `from` to `to` hertz over the track.
Track swept(const Track& in, double from, double to, double q);

enum class Wave { Sine, Triangle, Square };
// A tone gliding from `from` to `to` hertz (exponentially), at full level.
Track tone(double seconds, double from, double to, Wave wave = Wave::Sine);
// A struck, decaying tone with a few partials (ratio, level): a bell, a chime, a pluck.
struct Partial {
    double ratio = 1, level = 1;
};
Track struck(double seconds, double hertz, double halfLife, const std::vector<Partial>& partials);

// Multiplies by a curve of time in seconds.
void shape(Track& track, const std::function<double(double)>& gain);
// A linear rise over `attack`, then halving every `halfLife` seconds.
void decay(Track& track, double attack, double halfLife);
// Linear fades over `in` seconds at the start and `out` at the end, so no sound starts or stops
// with a click.
void fadeEnds(Track& track, double in, double out, int rate = Rate);

// Adds `part` into `into` starting at `at` seconds, growing `into` as needed.
void mixAt(Track& into, const Track& part, double at, double gain = 1);
// Scales the track so its largest sample is `peak`.
void normalise(Track& track, double peak);

double noteHertz(int midiNote);   // 69 is A at 440 Hz

}  // namespace assetgen::synth
