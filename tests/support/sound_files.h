#pragma once
// Real sound files for the audio tests, made byte by byte: a PCM WAV of any shape, an MP3 of silent
// layer III frames (with or without an ID3 tag), and a small MIDI file.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/audio/sound_file.h"

namespace testing_support {

inline void put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
inline void put32(std::string& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

struct WavShape {
    int channels = 1;
    int rate = 22050;
    int bits = 16;
    double seconds = 0.1;
    bool marked = false;      // carries the stand-in tones' mark
    bool withData = true;
    int frameBytes = -1;      // -1: what the channels and bits make
};

// A sine tone at 440 Hz in every channel.
inline std::string wavFile(const WavShape& s) {
    const int frameBytes = s.frameBytes >= 0 ? s.frameBytes : s.channels * s.bits / 8;
    const long frames = std::lround(s.seconds * s.rate);
    std::string data;
    for (long i = 0; s.withData && i < frames; ++i)
        for (int c = 0; c < s.channels; ++c) {
            const double v = 0.3 * std::sin(2 * M_PI * 440 * static_cast<double>(i) / s.rate);
            if (s.bits == 8) data += static_cast<char>(128 + std::lround(v * 127));
            else put16(data, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767))));
        }
    std::string body = "WAVEfmt ";
    put32(body, 16);
    put16(body, 1);
    put16(body, static_cast<uint32_t>(s.channels));
    put32(body, static_cast<uint32_t>(s.rate));
    put32(body, static_cast<uint32_t>(s.rate * frameBytes));
    put16(body, static_cast<uint32_t>(frameBytes));
    put16(body, static_cast<uint32_t>(s.bits));
    if (s.marked) {
        std::string text(engine::ToneMark);
        text += '\0';
        if (text.size() % 2) text += '\0';
        body += "LIST";
        put32(body, static_cast<uint32_t>(12 + text.size()));
        body += "INFOISFT";
        put32(body, static_cast<uint32_t>(text.size()));
        body += text;
    }
    if (s.withData) {
        body += "data";
        put32(body, static_cast<uint32_t>(data.size()));
        body += data;
    }
    std::string out = "RIFF";
    put32(out, static_cast<uint32_t>(body.size()));
    return out + body;
}

// MPEG-1 layer III, 128 kbit/s at 44100 Hz, stereo: 417-byte frames of 1152 samples, all silent.
constexpr int Mp3FrameBytes = 417;
constexpr int Mp3FrameSamples = 1152;
inline std::string mp3File(int frames, bool id3 = false) {
    std::string out;
    if (id3) {   // an ID3v2.3 tag of 20 bytes of padding
        out = std::string("ID3\x03\x00\x00\x00\x00\x00\x14", 10);
        out += std::string(20, '\0');
    }
    for (int i = 0; i < frames; ++i) {
        std::string frame("\xFF\xFB\x90\x00", 4);
        frame.resize(Mp3FrameBytes, '\0');
        out += frame;
    }
    return out;
}

// A format-0 MIDI file: one track, one note on and off.
inline std::string midiFile() {
    std::string track("\x00\x90\x3C\x40\x60\x80\x3C\x40\x00\xFF\x2F\x00", 12);
    std::string out("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60", 14);
    out += "MTrk";
    out += std::string("\x00\x00\x00", 3) + static_cast<char>(track.size());
    return out + track;
}

}  // namespace testing_support
