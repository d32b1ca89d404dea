/*
 * Finds a sound's type, channels, rate and length from its bytes without decoding a sample.
 * readSoundInfo() chooses by the opening bytes: readWavLayout() walks the RIFF chunks for the
 * format and the place of the samples, while readMp3() steps over an ID3 tag and counts frames by
 * their headers. Ranges are checked with Span::has() before they are read. A refusal returns false
 * with its reason in `why`, and SoundInfo is filled in only on success.
 */
#include "engine/audio/sound_file.h"

#include <cstring>

namespace engine {

namespace {

constexpr int MaxChannels = 8;
constexpr int LowestRate = 1000, HighestRate = 384000;

// Byte ranges of a file held in memory; a range past the end is refused, never read.
struct Span {
    const uint8_t* data;
    size_t size;
    // Written as a subtraction so that a huge count cannot wrap a sum: with size 100, at 98 and
    // count 4, 4 <= 2 fails. The first test keeps size - at from wrapping.
    bool has(size_t at, size_t count) const { return at <= size && count <= size - at; }
    const uint8_t* at(size_t offset) const { return data + offset; }
};

// The top byte is widened first, as shifting 0x80 or more by 24 does not fit a signed int.
uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
bool isId(const uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

bool fail(std::string& why, const std::string& text) {
    why = text;
    return false;
}

// --- WAV --------------------------------------------------------------------------------------

constexpr int Extensible = 0xFFFE;

bool isWav(Span in) { return in.has(0, 12) && isId(in.at(0), "RIFF") && isId(in.at(8), "WAVE"); }

// `f` is filled in as the checks go, so after a false return it may hold part of a refused format.
bool readFormat(Span in, size_t at, uint32_t size, WavLayout& f, std::string& why) {
    if (size < 16 || !in.has(at, 16)) return fail(why, "its format chunk is cut short");
    const uint8_t* b = in.at(at);
    f.encoding = le16(b);
    f.channels = le16(b + 2);
    const uint32_t rate = le32(b + 4);
    f.frameBytes = le16(b + 12);
    f.bits = le16(b + 14);
    if (f.encoding == Extensible) {   // the real encoding is the first two bytes of its subformat
        if (size < 40 || !in.has(at, 40)) return fail(why, "its extensible format chunk is cut short");
        f.encoding = le16(b + 24);
    }
    if (f.encoding != WavLayout::Pcm && f.encoding != WavLayout::Float)
        return fail(why, "its samples are encoded as " + std::to_string(f.encoding) + ", not as PCM");
    if (f.channels < 1 || f.channels > MaxChannels)
        return fail(why, "it has " + std::to_string(f.channels) + " channels (1 to 8 play)");
    if (rate < uint32_t(LowestRate) || rate > uint32_t(HighestRate))
        return fail(why, "its sample rate " + std::to_string(rate) + " is outside 1000 to 384000");
    f.rate = static_cast<int>(rate);
    bool bitsFit = f.encoding == WavLayout::Pcm ? (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32)
                                                : (f.bits == 32 || f.bits == 64);
    if (!bitsFit) return fail(why, "it has " + std::to_string(f.bits) + " bits a sample");
    // 16-bit stereo must give 2 * 16 / 8 = 4. With the checks above this also keeps frameBytes
    // above 0, and readSoundInfo() divides by it.
    if (f.frameBytes != f.channels * f.bits / 8)
        return fail(why, "its frame size " + std::to_string(f.frameBytes) + " does not fit its channels and bits");
    return true;
}

// --- MP3 --------------------------------------------------------------------------------------

struct Frame {
    int version = 0;    // the header's version bits: 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
    int rate = 0, samples = 0, bytes = 0, channels = 0;
};

// One MPEG audio layer III frame header; false when the four bytes are not one.
bool frameHeader(const uint8_t h[4], Frame& f) {
    static const int Mpeg1Kbps[15] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    static const int Mpeg2Kbps[15] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    static const int Rates[3] = {44100, 48000, 32000};
    // A header opens with eleven set bits: the whole first byte and the top three of the second.
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return false;
    const int version = (h[1] >> 3) & 3, layer = (h[1] >> 1) & 3;
    const int bitrate = h[2] >> 4, rate = (h[2] >> 2) & 3, padding = (h[2] >> 1) & 1;
    // Reserved values, free-format bit rates and other layers are refused.
    if (version == 1 || layer != 1 || bitrate == 0 || bitrate == 15 || rate == 3 || (h[3] & 3) == 2) return false;
    const bool mpeg1 = version == 3;
    f.version = version;
    // MPEG-2 halves the MPEG-1 rate and MPEG-2.5 quarters it: 44100, 22050, 11025.
    f.rate = Rates[rate] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    f.samples = mpeg1 ? 1152 : 576;
    // MPEG-1 at 128 kbit/s and 44100 Hz: 144 * 128 * 1000 / 44100 is 417 rounded down, or 418 with
    // the padding byte.
    f.bytes = f.samples / 8 * (mpeg1 ? Mpeg1Kbps : Mpeg2Kbps)[bitrate] * 1000 / f.rate + padding;
    f.channels = (h[3] >> 6) == 3 ? 1 : 2;
    return true;
}

bool isId3(Span in) { return in.has(0, 3) && std::memcmp(in.at(0), "ID3", 3) == 0; }
bool isFrameSync(Span in) { return in.has(0, 2) && in.at(0)[0] == 0xFF && (in.at(0)[1] & 0xE0) == 0xE0; }

bool readMp3(Span in, SoundInfo& info, std::string& why) {
    size_t at = 0;
    if (isId3(in)) {
        if (!in.has(0, 10)) return fail(why, "its ID3 tag is cut short");
        const uint8_t* tag = in.at(0);
        if ((tag[6] | tag[7] | tag[8] | tag[9]) & 0x80) return fail(why, "its ID3 tag has a broken size");
        // Seven bits a byte, which is why a set top bit is refused above: bytes 0, 0, 2, 1 mean 2
        // * 128 + 1 = 257. The size leaves out the 10 bytes of the header itself.
        const size_t size = size_t(tag[6]) << 21 | tag[7] << 14 | tag[8] << 7 | tag[9];
        at = 10 + size + (tag[5] & 0x10 ? 10 : 0);   // a footer repeats the header
    }
    Frame first;
    if (!in.has(at, 4) || !frameHeader(in.at(at), first))
        return fail(why, "it does not start with an MPEG audio layer III frame");
    if (!in.has(at, size_t(first.bytes))) return fail(why, "its first MPEG audio frame is cut short");
    // Whole frames of the same stream, up to the end or to whatever follows them (a trailing tag).
    long long frames = 0;
    // Each frame is stepped over by its own size, so a varying bit rate still counts right. A
    // frame cut short, or one of another version or rate, ends the count without refusing the
    // file.
    for (Frame f = first; in.has(at, size_t(f.bytes)) && f.version == first.version && f.rate == first.rate;) {
        ++frames;
        at += size_t(f.bytes);
        if (!in.has(at, 4) || !frameHeader(in.at(at), f)) break;
    }
    info.type = SoundType::Mp3;
    info.channels = first.channels;
    info.rate = first.rate;
    // 1000 frames of 1152 samples at 44100 Hz last about 26.12 seconds.
    info.seconds = static_cast<double>(frames * first.samples) / first.rate;
    return true;
}

}  // namespace

bool readWavLayout(const uint8_t* data, size_t size, WavLayout& format, std::string& why) {
    const Span in{data, size};
    if (!isWav(in)) return fail(why, "it does not start with a RIFF WAVE header");
    // The two chunks may come in either order with others between them; of each kind the first one
    // counts.
    bool haveFormat = false, haveData = false;
    for (size_t at = 12; in.has(at, 8);) {
        const uint32_t chunk = le32(in.at(at + 4));
        // has(at, 8) held, so body is at most size and size - body below cannot wrap.
        const size_t body = at + 8;
        if (isId(in.at(at), "fmt ") && !haveFormat) {
            if (!readFormat(in, body, chunk, format, why)) return false;
            haveFormat = true;
        } else if (isId(in.at(at), "data") && !haveData) {
            format.dataAt = body;
            format.dataBytes = chunk < size - body ? chunk : size - body;   // a file cut short plays what it holds
            haveData = true;
        }
        if (chunk > size - body) break;   // 64 bits: a huge length must not wrap to a step of 0
        // Chunks are padded to an even length: 5 bytes take up 6. After an odd last chunk `at` may
        // be one past the size, which has() refuses, ending the walk.
        at = body + chunk + (chunk & 1);
    }
    if (!haveFormat) return fail(why, "it has no format chunk");
    if (!haveData) return fail(why, "it has no data chunk");
    return true;
}

bool readSoundInfo(const uint8_t* data, size_t size, SoundInfo& info, std::string& why) {
    const Span in{data, size};
    if (size == 0) return fail(why, "it is empty");
    if (isWav(in)) {
        WavLayout format;
        if (!readWavLayout(data, size, format, why)) return false;
        info.type = SoundType::Wav;
        info.channels = format.channels;
        info.rate = format.rate;
        // The whole-number division drops a frame cut short: 176403 bytes of 4-byte frames are
        // 44100 frames, one second at 44100 Hz.
        info.seconds = static_cast<double>(format.dataBytes / size_t(format.frameBytes)) / format.rate;
        return true;
    }
    // Two bytes are a weak sign of an MP3, so readMp3() still asks for a full frame header and a
    // whole first frame.
    if (isId3(in) || isFrameSync(in)) return readMp3(in, info, why);
    return fail(why, "it is neither WAV (a RIFF WAVE header) nor MP3 (an ID3 tag or an MPEG audio frame)");
}

}  // namespace engine
