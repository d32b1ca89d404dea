#pragma once
// Headless --audio FILE: the run's mixed sound as a WAV file (48 kHz, 16-bit, stereo). Before
// each frame the sound up to the end of the coming step is pulled through bobbinfair_audio, as a
// device's audio thread pulls it, so a sound the trace shows at game time t starts t seconds into
// the file (the file follows the game's clock, which stands still in the background).
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/bobbinfair.h"

namespace desktop {

class Session;

class AudioFile {
public:
    static constexpr int Rate = 48000, Channels = 2;

    ~AudioFile() { close(); }
    // False with the reason when the file cannot be written.
    bool open(const std::string& path, std::string& why);
    // Pulls before each of the session's frames from now on.
    void attach(Session& session);
    void pull(int frames);
    void close();   // the last frame's sound, then the header's sizes

private:
    long long endOfStep() const;   // frames of sound up to the end of the coming step
    FILE* file_ = nullptr;
    Session* session_ = nullptr;
    long long frames_ = 0;
    std::vector<float> mixed_;
    std::vector<int16_t> samples_;
};

}  // namespace desktop
