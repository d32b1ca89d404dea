#pragma once
// What a sound file holds, read by the engine itself before any decoder sees it. A sound is read
// as what its bytes say, whatever its name: RIFF/WAVE is WAV; an ID3 tag or an MPEG audio layer
// III frame is MP3. Anything else (MIDI, Ogg, garbage) is refused here with its reason, so no
// decoder is handed a file it may hang or crash on. Only headers are read (frame headers, for MP3).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/files/asset_file.h"

namespace engine {

enum class SoundType { Mp3, Wav };

struct SoundInfo {
    SoundType type = SoundType::Wav;
    int channels = 0;
    int rate = 0;                     // samples per second
    double seconds = 0;               // playing time of the data in the file
};

// Where a WAV file's samples are and how they are laid out.
struct WavLayout {
    enum Encoding { Pcm = 1, Float = 3 };
    int encoding = Pcm;
    int channels = 0, rate = 0, bits = 0, frameBytes = 0;
    size_t dataAt = 0, dataBytes = 0;   // a file cut short plays what it holds
};

// False with the reason when the bytes are no playable WAV or MP3 file.
bool readSoundInfo(const uint8_t* data, size_t size, SoundInfo& info, std::string& why);
inline bool readSoundInfo(const Bytes& bytes, SoundInfo& info, std::string& why) {
    return readSoundInfo(bytes.data(), bytes.size(), info, why);
}
// The samples of bytes that start with a RIFF WAVE header; false with the reason when unplayable.
bool readWavLayout(const uint8_t* data, size_t size, WavLayout& layout, std::string& why);

// The mark the asset generator's stand-in tones carry in their WAV header (an INFO list's
// software entry). Sounds are read by content now, so it decides nothing here.
inline constexpr const char* ToneMark = "bobbinfair stand-in tone";

}  // namespace engine
