/*
 * Records the game's mixed sound as a WAV file whose length follows the stage's time. The header
 * goes out first with a data size of zero, since the length is unknown until close rewrites it. In
 * between, the running count frames_ ties the pulls together: each asks just for the gap between
 * it and the end of the coming step.
 */
#include "desktop/audio_file.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "desktop/output_file.h"
#include "desktop/session.h"

namespace desktop {

namespace {

// Lowest byte first, as WAV needs: 48000 in 4 bytes becomes 80 BB 00 00.
void put(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::string header(uint32_t dataBytes) {
    std::string h = "RIFF";
    // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36.
    put(h, 36 + dataBytes, 4);
    h += "WAVEfmt ";
    put(h, 16, 4);
    put(h, 1, 2);   // PCM
    put(h, AudioFile::Channels, 2);
    put(h, AudioFile::Rate, 4);
    put(h, AudioFile::Rate * AudioFile::Channels * 2, 4);
    put(h, AudioFile::Channels * 2, 2);
    put(h, 16, 2);
    h += "data";
    put(h, dataBytes, 4);
    return h;
}

}  // namespace

bool AudioFile::open(const std::string& path, std::string& why) {
    if (!makeParentFolders(path, why)) return false;
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        why = "cannot write the sound file \"" + path + "\": " + std::strerror(errno);
        return false;
    }
    const std::string h = header(0);
    std::fwrite(h.data(), 1, h.size(), file_);
    return true;
}

void AudioFile::attach(Session& session) {
    session_ = &session;
    session.addBeforeFrameHook([this] { pull(int(endOfStep() - frames_)); });
}

long long AudioFile::endOfStep() const {
    // Rounded from the total time, not summed step by step, so rounding errors do not pile up; a
    // 1/30 s step adds 1600 frames.
    return std::llround((session_->stage().time() + session_->stage().interval()) * Rate);
}

void AudioFile::pull(int frames) {
    if (!file_ || !session_ || frames <= 0) return;
    mixed_.resize(size_t(frames) * Channels);
    samples_.resize(mixed_.size());
    bobbinfair_audio(session_->game(), mixed_.data(), frames);   // the session's game gives floats
    for (size_t i = 0; i < mixed_.size(); ++i) samples_[i] = int16_t(std::lrint(mixed_[i] * 32767.0f));
    std::fwrite(samples_.data(), sizeof(int16_t), samples_.size(), file_);
    frames_ += frames;
}

void AudioFile::close() {
    if (!file_) return;
    // This must come before the size is worked out, because it raises frames_.
    if (session_) pull(int(endOfStep() - frames_));
    const auto dataBytes = uint32_t(frames_ * Channels * 2);
    const std::string h = header(dataBytes);
    std::fseek(file_, 0, SEEK_SET);
    std::fwrite(h.data(), 1, h.size(), file_);
    std::fclose(file_);
    file_ = nullptr;
}

}  // namespace desktop
