#pragma once
// The pack's sounds: samples built in memory (spoken by the speech synthesiser, or synthesised
// from noise and tones), then written as MP3 or WAV. Same name, same bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// Samples in -1..1; stereo ones interleaved left, right.
struct Pcm {
    int rate = 44100;
    int channels = 1;
    std::vector<float> samples;

    size_t frames() const { return samples.size() / channels; }
    double seconds() const { return static_cast<double>(frames()) / rate; }
};

// What a sound of the pack is made as.
enum class SoundKind { Voice, Effect, Music, Unknown };

// The kind the catalogue gives a sound name ("sounds/welcome.mp3" is a voice), and for a voice the
// words it says.
SoundKind soundKindOf(const std::string& name, std::string* words = nullptr);

// The sound's file: MP3 for an ".mp3" name, 16-bit PCM WAV for a ".wav" one. A name the catalogue
// does not know is a short tone, its pitch from the name. False with `error` set when the speech
// synthesiser cannot be run.
bool makeSound(const std::string& name, std::vector<uint8_t>& file, std::string& error);

// The words in the pack's one friendly voice, silence trimmed, at the synthesiser's own rate.
bool speak(const std::string& words, Pcm& out, std::string& error);

// The effects by key, the name without "sounds/" and its extension ("intro/clock", "Camera"); a
// key with no recipe gives an empty Pcm. The background tune, a loop of a few bars. The stand-in
// tone for a name nothing knows.
bool hasEffect(const std::string& key);
Pcm synthEffect(const std::string& key);
Pcm synthMusic();
Pcm synthTone(const std::string& name);

// Constant bit rate MP3 at the samples' own rate, with the encoder's info frame first (it tells a
// decoder the exact length, so a loop closes without a gap).
std::vector<uint8_t> encodeMp3(const Pcm& pcm, int kbps);
std::vector<uint8_t> encodeWav(const Pcm& pcm);

}  // namespace assetgen
