#pragma once
// What a sound file holds, read by the engine itself before any decoder sees it. A sound is read
// as the type its name says (".mp3", ".wav"), never by what its bytes look like, so a file of
// another kind under a sound's name is refused here instead of reaching a decoder that may hang
// or crash on it. Only the headers are looked at (frame headers, for MP3).
#include <string>

#include "engine/files/asset_file.h"

namespace engine {

enum class SoundType { Mp3, Wav };

struct SoundInfo {
    SoundType type = SoundType::Wav;  // what the file is read as (a stand-in tone is WAV)
    int channels = 0;
    int rate = 0;                     // samples per second
    double seconds = 0;               // playing time of the data in the file
};

// The type a sound's name gives it; false when the name's extension is not one the game plays.
bool soundTypeOf(const std::string& name, SoundType& type);

// Reads the file's bytes as `as`; false with the reason when it is not a playable file of that type.
// The asset generator's stand-in tones are WAV under an ".mp3" name and say so in their header.
bool readSoundInfo(const Bytes& bytes, SoundType as, SoundInfo& info, std::string& why);

// The mark a stand-in tone carries in its WAV header (an INFO list's software entry), written by
// the asset generator: the one way a WAV file under an ".mp3" name is read as WAV.
inline constexpr const char* ToneMark = "bobbinfair stand-in tone";

}  // namespace engine
