#pragma once
// A sound file decoded to float samples by a reference decoder (libmpg123, gapless), to listen to
// what a pack holds: its length, its loudness, where its energy lies.
#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace testing_support {

struct DecodedSound {
    long rate = 0;
    int channels = 0;
    std::vector<float> samples;   // interleaved
    std::string error;            // empty when the whole file decoded

    double seconds() const { return channels && rate ? static_cast<double>(samples.size()) / channels / rate : 0; }
    // Root mean square over [from, to) seconds, every channel together.
    double rms(double from = 0, double to = 1e9) const {
        const size_t begin = std::min(samples.size(), static_cast<size_t>(std::max(0.0, from) * rate) * channels);
        const size_t end = std::min(samples.size(), static_cast<size_t>(std::min(to, 1e6) * rate) * channels);
        double sum = 0;
        for (size_t i = begin; i < end; ++i) sum += static_cast<double>(samples[i]) * samples[i];
        return end > begin ? std::sqrt(sum / static_cast<double>(end - begin)) : 0;
    }
    float peak() const {
        float largest = 0;
        for (float s : samples) largest = std::max(largest, std::fabs(s));
        return largest;
    }
};

// Decodes an MPEG audio file; `error` says where it stopped if it did not reach the end cleanly.
inline DecodedSound decodeMp3(const std::string& path) {
    DecodedSound out;
    int status = MPG123_OK;
    mpg123_handle* handle = mpg123_new(nullptr, &status);
    if (!handle) {
        out.error = "no decoder";
        return out;
    }
    mpg123_param2(handle, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS | MPG123_NO_RESYNC, 0);   // junk is an error, not skipped
    mpg123_format_none(handle);
    for (long rate : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L})
        mpg123_format(handle, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    if (mpg123_open(handle, path.c_str()) != MPG123_OK) {
        out.error = std::string("cannot open: ") + mpg123_strerror(handle);
        mpg123_delete(handle);
        return out;
    }
    int encoding = 0;
    std::vector<unsigned char> buffer(1 << 16);
    for (;;) {
        size_t got = 0;
        status = mpg123_read(handle, buffer.data(), buffer.size(), &got);
        if (status == MPG123_NEW_FORMAT) {
            mpg123_getformat(handle, &out.rate, &out.channels, &encoding);
            continue;
        }
        const float* samples = reinterpret_cast<const float*>(buffer.data());
        out.samples.insert(out.samples.end(), samples, samples + got / sizeof(float));
        if (status == MPG123_DONE) break;
        if (status != MPG123_OK) {
            out.error = mpg123_strerror(handle);
            break;
        }
    }
    mpg123_close(handle);
    mpg123_delete(handle);
    return out;
}

}  // namespace testing_support
