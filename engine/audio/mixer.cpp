/*
 * Mixes a table of effect voices and one stream of music into the host's buffer. Tables cross
 * threads through three slots: publish() fills the back one and swaps it with the middle,
 * takeNewest() swaps the middle with the front, so neither thread waits or writes over what the
 * other holds. pull() takes the newest table, brings the voices in line with it through follow(),
 * then runs mixChunk() and write() chunk by chunk. Music crosses apart from the tables, in a ring
 * with one writer and one reader whose positions only grow.
 */
#include "engine/audio/mixer.h"

#include <speex/speex_resampler.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

constexpr int VoiceQuality = 2;   // on the audio thread, for every voice: 8 cost about 70 us each 10 ms

float clamped(float v) { return v > 1.0f ? 1.0f : v < -1.0f ? -1.0f : v; }

}  // namespace

Mixer::Mixer(const MixFormat& format) : format_(format), ring_(MusicFrames * 2, 0.0f) {
    for (MixState& state : states_) state.version = 1;   // 0 is what the audio thread shows when idle
    const auto rate = spx_uint32_t(format.rate);
    for (Playing& voice : voices_) {
        int err = 0;
        voice.resampler = speex_resampler_init(2, 4 * rate, rate, VoiceQuality, &err);
        // Without a resampler the voice still plays: follow() leaves `resampled` false and
        // addVoice() plays the clip at its own rate.
        if (!voice.resampler) continue;
        // Grown once to the longest filter any pitch needs, so no later rate change allocates.
        speex_resampler_set_rate(voice.resampler, 4 * rate - 1, rate);
        speex_resampler_set_rate(voice.resampler, 4 * rate, rate);
    }
}

Mixer::~Mixer() {
    for (Playing& voice : voices_)
        if (voice.resampler) speex_resampler_destroy(voice.resampler);
}

// --- the engine thread ---------------------------------------------------------------------

void Mixer::publish(const MixState& state) {
    states_[back_] = state;
    // From back_ 0 and middle_ 1 the first call leaves 4 in the middle and takes 1. If the audio
    // thread takes nothing, the next leaves 5 and gets 4 & 3 = 0 back, so the table never taken is
    // the one overwritten.
    back_ = middle_.exchange(back_ | Dirty) & 3;
}

bool Mixer::released(uint64_t version) const {
    const uint64_t reading = reading_.load();
    // While a table is being taken reading_ is 1, below every published version, so the answer is
    // no. An idle 0 counts as released only because the next pull takes the newest table:
    // `version` must be published before asking.
    return reading == 0 || reading >= version;
}

size_t Mixer::musicRoom() const {
    // The acquire pairs with the audio thread's release of musicRead_, so a slot counted as free
    // has already been read. The reader may move on meanwhile, which only makes the room larger.
    return MusicFrames - size_t(musicWritten_.load(std::memory_order_relaxed) - musicRead_.load(std::memory_order_acquire));
}

void Mixer::writeMusic(const float* stereo, size_t frames) {
    const uint64_t at = musicWritten_.load(std::memory_order_relaxed);
    for (size_t i = 0; i < frames; ++i) {
        // MusicFrames is a power of two, so the mask is a modulo: position 65537 is frame 1, at
        // floats 2 and 3.
        const size_t slot = size_t((at + i) & (MusicFrames - 1)) * 2;
        ring_[slot] = stereo[2 * i];
        ring_[slot + 1] = stereo[2 * i + 1];
    }
    // Stored after the samples and with release, or the audio thread could count frames whose
    // samples it cannot see yet.
    musicWritten_.store(at + frames, std::memory_order_release);
}

// --- the audio thread ----------------------------------------------------------------------

const MixState& Mixer::takeNewest() {
    // Marked as reading before the table is taken: the engine frees nothing while it is 1, so a
    // clip let go in a table published meanwhile stays until the newer version is shown.
    reading_.store(1);
    // Swapping without Dirty would bring an older table back. Only this thread clears the flag, so
    // a table published between the load and the exchange is simply the one taken.
    if (middle_.load() & Dirty) front_ = middle_.exchange(front_) & 3;
    const MixState& state = states_[front_];
    reading_.store(state.version);
    return state;
}

void Mixer::follow(const MixState& state) {
    for (int k = 0; k < MaxEffects; ++k) {
        const VoiceRow& row = state.voices[k];
        Playing& voice = voices_[k];
        // A voice's clip is read only while the newest table names it under the same serial.
        if (row.serial == voice.serial) continue;
        // Loop, pitch and gains are copied only here, so changing them under an unchanged serial
        // does nothing to a sounding voice. A voice that has played out keeps its serial and is
        // not started again by the same row.
        voice.serial = row.serial;
        voice.clip = row.clip;
        voice.at = 0;
        voice.next = 0;
        voice.loop = row.loop;
        voice.pitch = row.pitch;
        voice.left = row.left;
        voice.right = row.right;
        voice.resampled = voice.clip && voice.resampler && (voice.pitch != 1 || voice.clip->rate != format_.rate);
        if (voice.resampled) {
            // At most 4:1 (a clip is at most at the output's rate, a pitch at most 4): the filter
            // grown up front is long enough, so this allocates nothing.
            const auto from = spx_uint32_t(std::lround(voice.clip->rate * double(voice.pitch)));
            // Pitch is a faster input rate: a 22050 Hz clip at pitch 1.5 is fed as 33075 Hz. The
            // reset then drops the previous clip's history, and the skip removes the filter's
            // delay, whose length follows from the rates just set.
            speex_resampler_set_rate(voice.resampler, from, spx_uint32_t(format_.rate));
            speex_resampler_reset_mem(voice.resampler);
            speex_resampler_skip_zeros(voice.resampler);
        }
    }
    // The read position only jumps forward: at 5000 with a track from 9000, 4000 frames are
    // skipped; once past musicFrom it stays.
    if (state.musicSerial != musicSerial_) {
        musicSerial_ = state.musicSerial;
        // What is left of the track before is skipped.
        if (state.musicFrom > musicRead_.load(std::memory_order_relaxed))
            musicRead_.store(state.musicFrom, std::memory_order_release);
    }
}

void Mixer::addVoice(Playing& voice, size_t frames) {
    const Clip& clip = *voice.clip;
    const float* samples = clip.samples.data();
    size_t at = size_t(voice.at);
    float* mix = mix_;
    for (size_t done = 0; done < frames;) {
        if (at >= clip.frames) {
            if (!voice.loop) {
                voice.clip = nullptr;
                return;
            }
            at = 0;
        }
        // Each pass copies up to the end of the chunk or of the clip. A looping clip of 100 frames
        // at 90 fills 256 frames as 10, 100, 100 and 46, and goes on from 46.
        const size_t n = std::min(frames - done, clip.frames - at);
        const float l = voice.left, r = voice.right;
        if (clip.channels == 1) {
            const float* in = samples + at;
            for (size_t i = 0; i < n; ++i) {
                mix[2 * i] += in[i] * l;
                mix[2 * i + 1] += in[i] * r;
            }
        } else {
            const float* in = samples + 2 * at;
            for (size_t i = 0; i < n; ++i) {
                mix[2 * i] += in[2 * i] * l;
                mix[2 * i + 1] += in[2 * i + 1] * r;
            }
        }
        mix += 2 * n;
        at += n;
        done += n;
    }
    voice.at = double(at);
}

void Mixer::addResampled(Playing& voice, size_t frames) {
    const Clip& clip = *voice.clip;
    const size_t channels = size_t(clip.channels);
    size_t made = 0;
    while (made < frames) {
        if (voice.next >= clip.frames) {
            if (!voice.loop) break;
            voice.next = 0;
        }
        // Both counts go in as limits and come back as what was used: frames taken from the clip
        // and frames made. The resampler keeps its history between calls, so a loop's start is
        // filtered on from its end.
        auto taken = spx_uint32_t(clip.frames - voice.next), out = spx_uint32_t(frames - made);
        const float* in = clip.samples.data() + voice.next * channels;
        if (channels == 1)
            speex_resampler_process_float(voice.resampler, 0, in, &taken, pitched_ + made, &out);
        else
            speex_resampler_process_interleaved_float(voice.resampler, in, &taken, pitched_ + 2 * made, &out);
        voice.next += taken;
        made += out;
        if (taken == 0 && out == 0) break;
    }
    // Mono input went through channel 0 alone and lies one float a frame in pitched_; stereo lies
    // interleaved.
    for (size_t i = 0; i < made; ++i) {
        mix_[2 * i] += (channels == 1 ? pitched_[i] : pitched_[2 * i]) * voice.left;
        mix_[2 * i + 1] += (channels == 1 ? pitched_[i] : pitched_[2 * i + 1]) * voice.right;
    }
    if (made < frames) voice.clip = nullptr;   // played out
}

void Mixer::mixChunk(const MixState& state, size_t frames) {
    // Voices and music are summed here unclamped, so the sum may pass 1 until write() limits it.
    // `frames` must not exceed Chunk, the size of mix_ and pitched_.
    std::fill(mix_, mix_ + 2 * frames, 0.0f);
    if (state.musicOn) {
        const uint64_t read = musicRead_.load(std::memory_order_relaxed);
        const size_t ready = size_t(musicWritten_.load(std::memory_order_acquire) - read);
        const size_t n = std::min(ready, frames);   // a ring run dry is silence, not a stall
        const float volume = state.musicVolume;
        for (size_t i = 0; i < n; ++i) {
            const size_t slot = size_t((read + i) & (MusicFrames - 1)) * 2;
            mix_[2 * i] += ring_[slot] * volume;
            mix_[2 * i + 1] += ring_[slot + 1] * volume;
        }
        // Released only after the samples are read, since the engine thread may write over these
        // slots from here on.
        musicRead_.store(read + n, std::memory_order_release);
    }
    for (Playing& voice : voices_) {
        if (!voice.clip) continue;
        if (voice.resampled) addResampled(voice, frames);
        else addVoice(voice, frames);
    }
}

void Mixer::write(void* out, size_t at, size_t frames) const {
    const size_t channels = size_t(format_.channels);
    for (size_t i = 0; i < frames; ++i) {
        const float l = clamped(mix_[2 * i]), r = clamped(mix_[2 * i + 1]);
        const size_t first = (at + i) * channels;
        for (size_t c = 0; c < channels; ++c) {
            const float v = channels == 1 ? 0.5f * (l + r) : c == 0 ? l : c == 1 ? r : 0.0f;
            // v is already within -1 to 1, so the product stays within -32767 to 32767 and fits
            // the integer.
            if (format_.samples == SampleFormat::Float) static_cast<float*>(out)[first + c] = v;
            else static_cast<int16_t*>(out)[first + c] = static_cast<int16_t>(std::lrint(v * 32767.0f));
        }
    }
}

void Mixer::pull(void* out, size_t frames) {
    const MixState& state = takeNewest();
    // A paused pull skips follow() too: voices and music keep their places, and the table's
    // changes are picked up by the first pull that is not paused.
    if (state.paused) {
        const size_t sample = format_.samples == SampleFormat::Float ? sizeof(float) : sizeof(int16_t);
        std::memset(out, 0, frames * size_t(format_.channels) * sample);
    } else {
        // Must come before any mixing: a clip may have been freed since the last pull, and this
        // replaces the pointers of voices whose serial has changed.
        follow(state);
        for (size_t done = 0; done < frames;) {
            const size_t n = std::min(Chunk, frames - done);
            mixChunk(state, n);
            write(out, done, n);
            done += n;
        }
        mixed_.fetch_add(frames, std::memory_order_relaxed);
    }
    reading_.store(0);
}

}  // namespace engine
