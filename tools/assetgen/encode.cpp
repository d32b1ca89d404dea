// Writing samples as files: MP3 through the LAME encoder with fixed settings (the same samples
// always give the same bytes), and plain 16-bit PCM WAV.
#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "tools/assetgen/sound.h"

namespace assetgen {

namespace {

constexpr int Quality = 5;   // the encoder's speed against care; fixed so the bytes never change

int16_t toSixteen(float sample) { return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767)); }

void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v));
    put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

std::vector<uint8_t> encodeMp3(const Pcm& pcm, int kbps) {
    lame_t lame = lame_init();
    lame_set_in_samplerate(lame, pcm.rate);
    lame_set_out_samplerate(lame, pcm.rate);
    lame_set_num_channels(lame, pcm.channels);
    lame_set_mode(lame, pcm.channels == 1 ? MONO : JOINT_STEREO);
    lame_set_VBR(lame, vbr_off);
    lame_set_brate(lame, kbps);
    lame_set_quality(lame, Quality);
    lame_set_bWriteVbrTag(lame, 1);   // the info frame: the exact length, for gapless loops
    lame_set_write_id3tag_automatic(lame, 0);
    std::vector<uint8_t> out;
    int ready;
    {
        // Setting up fills tables the encoder shares between its instances.
        static std::mutex tables;
        std::lock_guard<std::mutex> hold(tables);
        ready = lame_init_params(lame);
    }
    if (ready < 0) {
        lame_close(lame);
        return out;
    }
    const size_t frames = pcm.frames();
    std::vector<float> left(frames), right(pcm.channels == 2 ? frames : 0);
    for (size_t i = 0; i < frames; ++i) {
        left[i] = pcm.samples[i * pcm.channels];
        if (pcm.channels == 2) right[i] = pcm.samples[i * 2 + 1];
    }
    out.resize(frames * 5 / 4 + 7200 * 2);   // the encoder's own bound, and room for the flush
    int written = lame_encode_buffer_ieee_float(lame, left.data(), pcm.channels == 2 ? right.data() : nullptr,
                                                static_cast<int>(frames), out.data(), static_cast<int>(out.size()));
    int flushed = written < 0 ? -1 : lame_encode_flush(lame, out.data() + written, static_cast<int>(out.size()) - written);
    if (written < 0 || flushed < 0) {
        lame_close(lame);
        return {};
    }
    out.resize(static_cast<size_t>(written + flushed));
    // The encoder left room for the info frame at the start; it can be filled in only now.
    unsigned char tag[2880];
    size_t tagBytes = lame_get_lametag_frame(lame, tag, sizeof tag);
    if (tagBytes > 0 && tagBytes <= out.size()) std::copy(tag, tag + tagBytes, out.begin());
    lame_close(lame);
    return out;
}

std::vector<uint8_t> encodeWav(const Pcm& pcm) {
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.samples.size() * 2);
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
    put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put16(out, 1);   // PCM
    put16(out, static_cast<uint16_t>(pcm.channels));
    put32(out, static_cast<uint32_t>(pcm.rate));
    put32(out, static_cast<uint32_t>(pcm.rate * pcm.channels * 2));
    put16(out, static_cast<uint16_t>(pcm.channels * 2));
    put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, dataBytes);
    for (float sample : pcm.samples) put16(out, static_cast<uint16_t>(toSixteen(sample)));
    return out;
}

}  // namespace assetgen
