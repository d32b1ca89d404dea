// Placeholder sounds: a short sine tone whose pitch comes from the file name, as WAV data.
#include <cmath>

#include "tools/assetgen/assetgen.h"

namespace assetgen {

namespace {

constexpr int SampleRate = 22050;
constexpr double Seconds = 0.15;
constexpr double Attack = 0.005;   // a soft start and end keep the tone free of clicks

void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v));
    put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

std::vector<uint8_t> toneWav(const std::string& name) {
    double frequency = 300 + nameHash(name) % 1200;   // Hz
    int samples = static_cast<int>(SampleRate * Seconds);
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
    put32(out, static_cast<uint32_t>(36 + samples * 2));
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put16(out, 1);                  // PCM
    put16(out, 1);                  // mono
    put32(out, SampleRate);
    put32(out, SampleRate * 2);     // bytes per second
    put16(out, 2);                  // bytes per frame
    put16(out, 16);                 // bits per sample
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, static_cast<uint32_t>(samples * 2));
    for (int i = 0; i < samples; ++i) {
        double t = static_cast<double>(i) / SampleRate;
        double envelope = std::fmin(1.0, std::fmin(t, Seconds - t) / Attack);
        double value = 0.3 * envelope * std::sin(2 * M_PI * frequency * t);
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(value * 32767))));
    }
    return out;
}

}  // namespace assetgen
