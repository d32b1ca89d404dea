#pragma once
// Real MP3 files for the sound tests, encoded here with libmp3lame: a sine tone (or silence) of
// any length, rate and channel count, with the encoder's gapless tag, so a decoder can give back
// exactly the samples encoded.
#include <lame/lame.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct ToneShape {
    double seconds = 0.5;
    int rate = 44100;
    int channels = 1;
    double hertz = 440;       // 0: silence
    double level = 0.5;       // peak, of full scale
    int kbps = 128;
};

inline std::vector<float> toneSamples(const ToneShape& s) {
    const auto frames = size_t(std::lround(s.seconds * s.rate));
    std::vector<float> out(frames * size_t(s.channels));
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < s.channels; ++c)
            out[i * size_t(s.channels) + size_t(c)] = float(s.level * std::sin(2 * M_PI * s.hertz * double(i) / s.rate));
    return out;
}

inline std::string mp3Tone(const ToneShape& s) {
    lame_global_flags* lame = lame_init();
    lame_set_in_samplerate(lame, s.rate);
    lame_set_out_samplerate(lame, s.rate);
    lame_set_num_channels(lame, s.channels);
    lame_set_mode(lame, s.channels == 1 ? MONO : JOINT_STEREO);
    lame_set_brate(lame, s.kbps);
    lame_set_quality(lame, 5);
    lame_set_bWriteVbrTag(lame, 1);   // the tag that makes it gapless
    lame_init_params(lame);
    const std::vector<float> samples = toneSamples(s);
    const int frames = int(samples.size() / size_t(s.channels));
    std::vector<float> left(static_cast<size_t>(frames)), right(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        left[size_t(i)] = samples[size_t(i * s.channels)] * 32768.0f;
        right[size_t(i)] = samples[size_t(i * s.channels + s.channels - 1)] * 32768.0f;
    }
    std::vector<unsigned char> out(size_t(frames) * 5 / 4 + 7200 + 16384);
    int made = lame_encode_buffer_float(lame, left.data(), right.data(), frames, out.data(), int(out.size()));
    made += lame_encode_flush(lame, out.data() + made, int(out.size()) - made);
    std::string file(reinterpret_cast<char*>(out.data()), size_t(made));
    unsigned char tag[4096];
    const size_t tagBytes = lame_get_lametag_frame(lame, tag, sizeof tag);
    if (tagBytes > 0 && tagBytes <= file.size()) file.replace(0, tagBytes, reinterpret_cast<char*>(tag), tagBytes);
    lame_close(lame);
    return file;
}

}  // namespace testing_support
