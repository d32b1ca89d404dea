// The background tune: eight bars at 120 beats a minute (16 s), a plucked melody over a bass, soft
// chords and a light beat, in stereo. Every note dies away inside the 16 s, so the music loops
// without a seam.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/sound.h"
#include "tools/assetgen/synth.h"

namespace assetgen {

using namespace synth;

namespace {

constexpr double Beat = 0.5;   // seconds
constexpr int Bars = 8, BeatsABar = 4;
constexpr double Length = Bars * BeatsABar * Beat;
constexpr int Rest = 0;

// The melody in eighth notes, one row a bar (MIDI notes; 72 is the C above middle C).
constexpr int Melody[Bars][8] = {
    {76, 79, 84, 79, 81, 79, 76, Rest},   // C
    {76, 81, 84, 81, 79, 76, 72, Rest},   // A minor
    {77, 81, 84, 81, 79, 77, 76, Rest},   // F
    {74, 79, 83, 79, 81, 83, 86, Rest},   // G
    {84, 83, 81, 79, 76, 79, 84, Rest},   // C
    {81, 79, 76, 72, 76, 81, 79, Rest},   // A minor
    {77, 76, 77, 81, 79, 77, 74, Rest},   // F
    {71, 74, 79, 77, 74, 71, 74, Rest},   // G, leading back to the start
};

// Each bar's chord: its root in the bass's octave, and the three notes of the chord above.
struct Chord {
    int bass;
    int notes[3];
};
constexpr Chord Chords[Bars] = {
    {48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}},
    {48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}},
};

struct Stereo {
    Track left = silence(Length), right = silence(Length);
    void add(const Track& part, double at, double gain, double pan) {   // pan -1 left .. 1 right
        const double angle = (pan + 1) * M_PI / 4;
        mixAt(left, part, at, gain * std::cos(angle));
        mixAt(right, part, at, gain * std::sin(angle));
    }
};

Track pad(double seconds, double hertz) {
    Track out = tone(seconds, hertz, hertz, Wave::Triangle);
    shape(out, [=](double t) { return std::min({1.0, t / 0.15, (seconds - t) / 0.4}); });
    return out;
}

}  // namespace

Pcm synthMusic() {
    Random random(20240611);
    Stereo mix;
    const double bar = BeatsABar * Beat;
    for (int b = 0; b < Bars; ++b) {
        const double start = b * bar;
        for (int i = 0; i < 8; ++i)
            if (Melody[b][i] != Rest)
                mix.add(struck(0.45, noteHertz(Melody[b][i]), 0.15, {{1, 1}, {2, 0.35}, {3, 0.15}}), start + i * Beat / 2, 0.5, 0.3);
        for (int note : Chords[b].notes) mix.add(pad(bar, noteHertz(note)), start, 0.07, -0.4);
        for (int beat = 0; beat < BeatsABar; ++beat) {
            const double at = start + beat * Beat;
            const double bassNote = noteHertz(Chords[b].bass + (beat % 2 ? 7 : 0));   // the fifth on the off-beats
            Track bass = tone(0.45, bassNote, bassNote, Wave::Triangle);
            decay(bass, 0.005, 0.2);
            mix.add(bass, at, 0.4, 0);
            if (beat % 2 == 0) {
                Track kick = tone(0.15, 120, 45);
                decay(kick, 0.002, 0.04);
                mix.add(kick, at, 0.5, 0);
            }
            Track hat = filtered(noise(0.04, random), Pass::High, 7000);
            decay(hat, 0.001, 0.01);
            mix.add(hat, at + Beat / 2, 0.25, 0.5);
        }
    }
    const size_t frames = sampleAt(Length);
    mix.left.resize(frames);
    mix.right.resize(frames);
    float largest = 0;
    for (size_t i = 0; i < frames; ++i) largest = std::max({largest, std::fabs(mix.left[i]), std::fabs(mix.right[i])});
    const float scale = largest > 0 ? 0.7f / largest : 1.0f;
    Pcm out;
    out.rate = Rate;
    out.channels = 2;
    out.samples.resize(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        out.samples[2 * i] = mix.left[i] * scale;
        out.samples[2 * i + 1] = mix.right[i] * scale;
    }
    return out;
}

}  // namespace assetgen
