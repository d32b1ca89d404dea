// Placeholder sounds: a short sine tone whose pitch comes from the file name, as WAV data.
#include <cmath>
#include <cstring>

#include "engine/audio/sound_file.h"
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

// The tones go under the ".mp3" names the game asks for; the engine reads a sound as the type its
// name says, unless the file carries this mark as its software.
std::vector<uint8_t> markChunk() {
    std::vector<uint8_t> text(engine::ToneMark, engine::ToneMark + std::strlen(engine::ToneMark) + 1);
    if (text.size() % 2) text.push_back(0);
    std::vector<uint8_t> out = {'L', 'I', 'S', 'T'};
    put32(out, static_cast<uint32_t>(4 + 8 + text.size()));
    out.insert(out.end(), {'I', 'N', 'F', 'O', 'I', 'S', 'F', 'T'});
    put32(out, static_cast<uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
    return out;
}

}  // namespace

std::vector<uint8_t> toneWav(const std::string& name) {
    double frequency = 300 + nameHash(name) % 1200;   // Hz
    int samples = static_cast<int>(SampleRate * Seconds);
    const std::vector<uint8_t> mark = markChunk();
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
    put32(out, static_cast<uint32_t>(36 + mark.size() + samples * 2));
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put16(out, 1);                  // PCM
    put16(out, 1);                  // mono
    put32(out, SampleRate);
    put32(out, SampleRate * 2);     // bytes per second
    put16(out, 2);                  // bytes per frame
    put16(out, 16);                 // bits per sample
    out.insert(out.end(), mark.begin(), mark.end());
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
