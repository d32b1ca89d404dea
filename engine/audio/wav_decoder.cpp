// WAV samples as floats: 8-bit unsigned, 16, 24 and 32-bit signed integers, 32 and 64-bit floats,
// little-endian, straight from the file's bytes.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/decoder.h"
#include "engine/audio/sound_file.h"

namespace engine {

namespace {

class WavDecoder : public Decoder {
public:
    WavDecoder(SoundBytes bytes, const WavLayout& layout) : bytes_(std::move(bytes)), layout_(layout) {
        channels_ = layout.channels > 1 ? 2 : 1;
        rate_ = layout.rate;
        frames_ = layout.dataBytes / size_t(layout.frameBytes);
    }

    size_t read(float* out, size_t frames) override {
        if (frames > frames_ - next_) frames = frames_ - next_;
        const int sampleBytes = layout_.bits / 8;
        const uint8_t* frame = bytes_->data() + layout_.dataAt + next_ * size_t(layout_.frameBytes);
        for (size_t i = 0; i < frames; ++i, frame += layout_.frameBytes)
            for (int c = 0; c < channels_; ++c) *out++ = sample(frame + c * sampleBytes);
        next_ += frames;
        return frames;
    }

    bool rewind() override {
        next_ = 0;
        return true;
    }

private:
    float sample(const uint8_t* p) const {
        if (layout_.encoding == WavLayout::Float) {
            double v;
            if (layout_.bits == 32) {
                float f;
                std::memcpy(&f, p, 4);
                v = f;
            } else {
                std::memcpy(&v, p, 8);
            }
            // A float file may hold anything: what is not a number is silence, the rest full scale
            // at most, so one broken sample cannot spoil the whole mix.
            return std::isnan(v) ? 0.0f : static_cast<float>(std::clamp(v, -1.0, 1.0));
        }
        switch (layout_.bits) {
            case 8: return (p[0] - 128) / 128.0f;
            case 16: return static_cast<int16_t>(p[0] | p[1] << 8) / 32768.0f;
            case 24: return static_cast<int32_t>(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) / 2147483648.0f;
            default: return static_cast<int32_t>(p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24) / 2147483648.0f;
        }
    }

    SoundBytes bytes_;
    WavLayout layout_;
    size_t frames_ = 0, next_ = 0;
};

}  // namespace

std::unique_ptr<Decoder> openWav(SoundBytes bytes, std::string& why) {
    WavLayout layout;
    if (!bytes || !readWavLayout(bytes->data(), bytes->size(), layout, why)) return nullptr;
    return std::make_unique<WavDecoder>(std::move(bytes), layout);
}

}  // namespace engine
