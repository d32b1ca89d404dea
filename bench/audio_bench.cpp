// Sound figures, each beside a side-by-side of the same run:
//   audio_mix_us         10 ms at 48 kHz stereo with 8 of the pack's effects playing, pulled as a
//                        host's callback pulls it; audio_mix_scalar_us the same 8 clips summed by
//                        a plain scalar loop (no pan law, no clamp, no table to follow)
//   audio_decode_ms      the pack's largest MP3 decoded whole through the engine's decoder;
//                        audio_decode_direct_ms the same bytes through libmpg123 called directly
//                        into one buffer; audio_decode_vs_direct their ratio
// Figures are medians over many runs. Usage: bf-bench-audio --pack DIR [benchmark flags].
// The mixer and the decoders alone, not the game, so the engine's own types are used directly.
#include <benchmark/benchmark.h>
#include <mpg123.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/frame_times.h"
#include "engine/audio/audio.h"
#include "engine/audio/clip.h"
#include "engine/audio/decoder.h"
#include "engine/files/files.h"
#include "engine/trace/trace.h"

namespace {

std::string pack = BF_GENERATED_ASSET_DIR;
constexpr int Voices = 8;
constexpr size_t TenMs = 480;

// The pack's MP3s, largest first.
std::vector<std::filesystem::path> packSounds() {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(pack))
        if (entry.is_regular_file() && entry.path().extension() == ".mp3") found.push_back(entry.path());
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return std::filesystem::file_size(a) > std::filesystem::file_size(b);
    });
    return found;
}

engine::SoundBytes bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::make_shared<engine::Bytes>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void mix(benchmark::State& state) {
    std::vector<std::filesystem::path> sounds = packSounds();
    if (sounds.size() < Voices + 1) return state.SkipWithError("the pack has fewer than 9 MP3s");
    engine::Trace trace;
    trace.setSilent(true);
    engine::Files files;
    files.setRoots({pack});
    engine::Audio audio(trace, files);
    std::vector<engine::Clip> clips(Voices);
    for (int v = 0; v < Voices; ++v) {   // the eight largest effects after the music, looping
        const std::string name = std::filesystem::relative(sounds[size_t(v) + 1], pack).string();
        audio.playEffect(name, true);
        std::string why;
        engine::decodeClip(bytesOf(sounds[size_t(v) + 1]), 48000, clips[size_t(v)], why);
    }
    std::vector<float> out(TenMs * 2);
    bench::FrameTimes mixed, summed;
    size_t at = 0;
    for (auto _ : state) {
        for (int round = 0; round < 2000; ++round) {
            bench::Stopwatch pull;
            audio.mixer().pull(out.data(), TenMs);
            mixed.add(pull.seconds());
            benchmark::DoNotOptimize(out.data());

            bench::Stopwatch plain;
            std::fill(out.begin(), out.end(), 0.0f);
            for (const engine::Clip& clip : clips) {
                const size_t channels = size_t(clip.channels);
                for (size_t i = 0; i < TenMs; ++i) {
                    const size_t frame = (at + i) % clip.frames;
                    out[2 * i] += clip.samples[frame * channels];
                    out[2 * i + 1] += clip.samples[frame * channels + channels - 1];
                }
            }
            summed.add(plain.seconds());
            benchmark::DoNotOptimize(out.data());
            at += TenMs;
        }
        state.SetIterationTime(mixed.total());
    }
    state.counters["audio_mix_us"] = mixed.median() * 1e6;
    state.counters["audio_mix_scalar_us"] = summed.median() * 1e6;
}

// The engine's decoder: every sample of the file into one buffer, as an effect is decoded.
double engineDecode(const engine::SoundBytes& bytes, std::vector<float>& out) {
    bench::Stopwatch watch;
    std::string why;
    std::unique_ptr<engine::Decoder> decoder = engine::openDecoder(bytes, why);
    size_t frames = 0;
    const size_t channels = decoder ? size_t(decoder->channels()) : 1;
    while (decoder) {
        const size_t got = decoder->read(out.data() + frames * channels, (out.size() - frames * channels) / channels);
        frames += got;
        if (got == 0) break;
    }
    return watch.seconds();
}

// libmpg123 by itself: the whole file fed at once, decoded as floats into one buffer.
double directDecode(const engine::SoundBytes& bytes, std::vector<float>& out) {
    bench::Stopwatch watch;
    mpg123_handle* handle = mpg123_new(nullptr, nullptr);
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_FORCE_FLOAT, 0);
    mpg123_open_feed(handle);
    size_t made = 0, done = 0;
    int result = mpg123_decode(handle, bytes->data(), bytes->size(), reinterpret_cast<unsigned char*>(out.data()),
                               out.size() * sizeof(float), &done);
    made += done;
    while (result == MPG123_OK || result == MPG123_NEW_FORMAT) {
        result = mpg123_decode(handle, nullptr, 0, reinterpret_cast<unsigned char*>(out.data()) + made,
                               out.size() * sizeof(float) - made, &done);
        made += done;
    }
    mpg123_delete(handle);
    return watch.seconds();
}

void decode(benchmark::State& state) {
    std::vector<std::filesystem::path> sounds = packSounds();
    if (sounds.empty()) return state.SkipWithError("the pack has no MP3");
    const engine::SoundBytes bytes = bytesOf(sounds.front());
    std::vector<float> out(48000 * 2 * 120);   // two minutes of stereo, more than any track
    bench::FrameTimes ours, direct;
    for (auto _ : state) {
        for (int round = 0; round < 15; ++round) {   // alternated, so both see the same machine
            ours.add(engineDecode(bytes, out));
            direct.add(directDecode(bytes, out));
        }
        state.SetIterationTime(ours.total());
    }
    state.counters["audio_decode_ms"] = ours.median() * 1e3;
    state.counters["audio_decode_direct_ms"] = direct.median() * 1e3;
    state.counters["audio_decode_vs_direct"] = ours.median() / direct.median();
}

BENCHMARK(mix)->Name("audio_mix")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(decode)->Name("audio_decode")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--pack") == 0 && i + 1 < argc) pack = argv[++i];
        else rest.push_back(argv[i]);
    }
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
