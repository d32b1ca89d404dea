#include "engine/audio/sound_file.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {

namespace {

constexpr int MaxChannels = 8;
constexpr int LowestRate = 1000, HighestRate = 384000;
// Byte ranges of a file's bytes, each checked against its end.
class Reader {
public:
    explicit Reader(const Bytes& bytes) : bytes_(bytes) {}
    long long size() const { return static_cast<long long>(bytes_.size()); }

    // False when the range runs past the end of the file.
    bool read(long long at, void* out, size_t count) const {
        if (at < 0 || count > bytes_.size() || at > size() - static_cast<long long>(count)) return false;
        std::memcpy(out, bytes_.data() + at, count);
        return true;
    }

private:
    const Bytes& bytes_;
};

uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
bool isId(const unsigned char* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

bool fail(std::string& why, const std::string& text) {
    why = text;
    return false;
}

// --- WAV --------------------------------------------------------------------------------------

struct WavFormat {
    int encoding = 0;   // 1 integer PCM, 3 float
    int channels = 0, rate = 0, bits = 0, frameBytes = 0;
};

constexpr int Pcm = 1, Float = 3, Extensible = 0xFFFE;

bool readFormat(const Reader& in, long long at, uint32_t size, WavFormat& f, std::string& why) {
    unsigned char b[40] = {};
    if (size < 16 || !in.read(at, b, 16)) return fail(why, "its format chunk is cut short");
    f.encoding = le16(b);
    f.channels = le16(b + 2);
    const uint32_t rate = le32(b + 4);
    f.frameBytes = le16(b + 12);
    f.bits = le16(b + 14);
    if (f.encoding == Extensible) {   // the real encoding is the first two bytes of its subformat
        if (size < 40 || !in.read(at, b, 40)) return fail(why, "its extensible format chunk is cut short");
        f.encoding = le16(b + 24);
    }
    if (f.encoding != Pcm && f.encoding != Float)
        return fail(why, "its samples are encoded as " + std::to_string(f.encoding) + ", not as PCM");
    if (f.channels < 1 || f.channels > MaxChannels)
        return fail(why, "it has " + std::to_string(f.channels) + " channels (1 to 8 play)");
    if (rate < uint32_t(LowestRate) || rate > uint32_t(HighestRate))
        return fail(why, "its sample rate " + std::to_string(rate) + " is outside 1000 to 384000");
    f.rate = static_cast<int>(rate);
    bool bitsFit = f.encoding == Pcm ? (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32)
                                     : (f.bits == 32 || f.bits == 64);
    if (!bitsFit) return fail(why, "it has " + std::to_string(f.bits) + " bits a sample");
    if (f.frameBytes != f.channels * f.bits / 8)
        return fail(why, "its frame size " + std::to_string(f.frameBytes) + " does not fit its channels and bits");
    return true;
}

// Whether an INFO list names the stand-in generator as its software.
bool marksTone(const Reader& in, long long at, uint32_t size) {
    unsigned char id[4];
    if (size < 4 || !in.read(at, id, 4) || !isId(id, "INFO")) return false;
    const size_t mark = std::strlen(ToneMark);
    for (long long p = at + 4, end = at + size; p + 8 <= end;) {
        unsigned char head[8];
        if (!in.read(p, head, 8)) return false;
        uint32_t length = le32(head + 4);
        if (isId(head, "ISFT") && length >= mark && length <= mark + 2) {
            std::vector<char> text(length);
            return in.read(p + 8, text.data(), length) && std::memcmp(text.data(), ToneMark, mark) == 0 &&
                   (length == mark || text[mark] == '\0');
        }
        p += 8 + static_cast<long long>(length) + (length & 1);   // 64 bits: a huge length must not wrap to 0
    }
    return false;
}

bool readWav(const Reader& in, SoundInfo& info, bool& marked, std::string& why) {
    unsigned char head[12];
    if (!in.read(0, head, 12) || !isId(head, "RIFF") || !isId(head + 8, "WAVE"))
        return fail(why, "it does not start with a RIFF WAVE header");
    WavFormat format;
    bool haveFormat = false;
    long long dataBytes = -1;
    marked = false;
    for (long long at = 12; at + 8 <= in.size();) {
        unsigned char chunk[8];
        if (!in.read(at, chunk, 8)) break;
        const uint32_t size = le32(chunk + 4);
        const long long body = at + 8;
        if (isId(chunk, "fmt ") && !haveFormat) {
            if (!readFormat(in, body, size, format, why)) return false;
            haveFormat = true;
        } else if (isId(chunk, "data") && dataBytes < 0) {
            // A file cut short plays what it holds.
            dataBytes = size < in.size() - body ? size : in.size() - body;
        } else if (isId(chunk, "LIST")) {
            marked = marked || marksTone(in, body, size);
        }
        at = body + size + (size & 1);
    }
    if (!haveFormat) return fail(why, "it has no format chunk");
    if (dataBytes < 0) return fail(why, "it has no data chunk");
    info.type = SoundType::Wav;
    info.channels = format.channels;
    info.rate = format.rate;
    info.seconds = static_cast<double>(dataBytes / format.frameBytes) / format.rate;
    return true;
}

// --- MP3 --------------------------------------------------------------------------------------

struct Frame {
    int version = 0;    // the header's version bits: 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
    int rate = 0, samples = 0, bytes = 0, channels = 0;
};

// One MPEG audio layer III frame header; false when the four bytes are not one.
bool frameHeader(const unsigned char h[4], Frame& f) {
    static const int Mpeg1Kbps[15] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    static const int Mpeg2Kbps[15] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    static const int Rates[3] = {44100, 48000, 32000};
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return false;
    const int version = (h[1] >> 3) & 3, layer = (h[1] >> 1) & 3;
    const int bitrate = h[2] >> 4, rate = (h[2] >> 2) & 3, padding = (h[2] >> 1) & 1;
    // Reserved values, free-format bit rates and other layers are refused.
    if (version == 1 || layer != 1 || bitrate == 0 || bitrate == 15 || rate == 3 || (h[3] & 3) == 2) return false;
    const bool mpeg1 = version == 3;
    f.version = version;
    f.rate = Rates[rate] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    f.samples = mpeg1 ? 1152 : 576;
    f.bytes = f.samples / 8 * (mpeg1 ? Mpeg1Kbps : Mpeg2Kbps)[bitrate] * 1000 / f.rate + padding;
    f.channels = (h[3] >> 6) == 3 ? 1 : 2;
    return true;
}

bool readMp3(const Reader& in, SoundInfo& info, std::string& why) {
    long long at = 0;
    unsigned char tag[10];
    if (in.read(0, tag, 10) && std::memcmp(tag, "ID3", 3) == 0) {
        if ((tag[6] | tag[7] | tag[8] | tag[9]) & 0x80) return fail(why, "its ID3 tag has a broken size");
        const long long size = tag[6] << 21 | tag[7] << 14 | tag[8] << 7 | tag[9];
        at = 10 + size + (tag[5] & 0x10 ? 10 : 0);   // a footer repeats the header
    }
    Frame first;
    unsigned char head[4];
    if (!in.read(at, head, 4) || !frameHeader(head, first))
        return fail(why, "it does not start with an MPEG audio layer III frame");
    if (at + first.bytes > in.size()) return fail(why, "its first MPEG audio frame is cut short");
    // Whole frames of the same stream, up to the end or to whatever follows them (a trailing tag).
    long long frames = 0;
    for (Frame f = first; at + f.bytes <= in.size() && f.version == first.version && f.rate == first.rate;) {
        ++frames;
        at += f.bytes;
        if (!in.read(at, head, 4) || !frameHeader(head, f)) break;
    }
    info.type = SoundType::Mp3;
    info.channels = first.channels;
    info.rate = first.rate;
    info.seconds = static_cast<double>(frames * first.samples) / first.rate;
    return true;
}

struct TypeRow {
    const char* extension;
    SoundType type;
};

const TypeRow Types[] = {{".mp3", SoundType::Mp3}, {".wav", SoundType::Wav}};

}  // namespace

bool soundTypeOf(const std::string& name, SoundType& type) {
    for (const TypeRow& row : Types) {
        const size_t length = std::strlen(row.extension);
        if (name.size() > length && name.compare(name.size() - length, length, row.extension) == 0) {
            type = row.type;
            return true;
        }
    }
    return false;
}

bool readSoundInfo(const Bytes& bytes, SoundType as, SoundInfo& info, std::string& why) {
    Reader in(bytes);
    if (in.size() <= 0) return fail(why, "it is empty");
    bool marked = false;
    if (as == SoundType::Wav) return readWav(in, info, marked, why);
    unsigned char head[12];
    if (in.read(0, head, 12) && isId(head, "RIFF")) {
        if (!readWav(in, info, marked, why)) return false;
        return marked || fail(why, "it holds WAV data, not MP3");
    }
    return readMp3(in, info, why);
}

}  // namespace engine
