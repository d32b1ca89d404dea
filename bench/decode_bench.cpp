// Decoding side by side: every picture of a pack decoded from memory by our reader (the texture
// cache's: one whole-buffer inflate through libdeflate, engine/textures/png_inflate.h), by libpng's
// own reader and by libspng, in one run. Reports megapixels a second for each, the pack's compressed
// bytes a pixel, and `decode_vs_fastest`, our time over the fastest one's. The three outputs are
// compared byte for byte, so a decoder that is fast because it is wrong shows as mismatches.
// The decoders alone, not the game, so the engine's reader is called directly.
//
//   bf-bench-decode --pack DIR --name NAME --out FILE [--rounds N]
#include <jansson.h>
#include <png.h>
#include <spng.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/frame_times.h"
#include "bench/record_file.h"
#include "engine/textures/png_reader.h"

namespace {

struct Picture {
    std::string path;
    std::vector<uint8_t> file;
    int width = 0, height = 0;
};

std::vector<Picture> readPack(const std::string& folder) {
    std::vector<Picture> pictures;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file() || it->path().extension() != ".png") continue;
        std::ifstream in(it->path(), std::ios::binary);
        Picture p{it->path().string(), {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}};
        if (p.file.size() < 24) continue;
        p.width = int(uint32_t(p.file[16]) << 24 | uint32_t(p.file[17]) << 16 | uint32_t(p.file[18]) << 8 | p.file[19]);
        p.height = int(uint32_t(p.file[20]) << 24 | uint32_t(p.file[21]) << 16 | uint32_t(p.file[22]) << 8 | p.file[23]);
        pictures.push_back(std::move(p));
    }
    std::sort(pictures.begin(), pictures.end(), [](const Picture& a, const Picture& b) { return a.path < b.path; });
    return pictures;
}

// Decodes `p` into `out` (width * height * 4 bytes); false when it could not.
using Decoder = bool (*)(const Picture& p, uint8_t* out);

bool ours(const Picture& p, uint8_t* out) {
    engine::png::Source source;
    source.file = p.file;   // a copy: our reader owns its bytes, as the cache hands them over
    source.pixels.width = p.width;
    source.pixels.height = p.height;
    source.pixels.rgba.reset(out);
    std::string why;
    bool decoded = engine::png::check(source, why) == engine::png::Outcome::Decoded && engine::png::decode(source, why);
    source.pixels.rgba.release();
    return decoded;
}

bool libspng(const Picture& p, uint8_t* out) {
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_IGNORE_ADLER32);   // as ours: the chunk CRCs still checked
    bool decoded = ctx && spng_set_png_buffer(ctx, p.file.data(), p.file.size()) == 0 &&
                   spng_decode_image(ctx, out, size_t(p.width) * p.height * 4, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) == 0;
    spng_ctx_free(ctx);
    return decoded;
}

bool libpng(const Picture& p, uint8_t* out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, p.file.data(), p.file.size())) return false;
    image.format = PNG_FORMAT_RGBA;
    bool decoded = png_image_finish_read(&image, nullptr, out, 0, nullptr) != 0;
    png_image_free(&image);
    return decoded;
}

struct Row {
    const char* name;
    Decoder decode;
    double seconds = 0;
    int failed = 0;
};

}  // namespace

int main(int argc, char** argv) {
    std::string folder, name, out;
    int rounds = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string option = argv[i];
        if (option == "--pack") folder = argv[i + 1];
        else if (option == "--name") name = argv[i + 1];
        else if (option == "--out") out = argv[i + 1];
        else if (option == "--rounds") rounds = std::max(1, std::atoi(argv[i + 1]));
    }
    if (folder.empty() || name.empty() || out.empty()) {
        std::fprintf(stderr, "usage: bf-bench-decode --pack DIR --name NAME --out FILE [--rounds N]\n");
        return 2;
    }
    std::vector<Picture> pictures = readPack(folder);
    double pixels = 0, bytes = 0;
    size_t largest = 0;
    for (const Picture& p : pictures) {
        pixels += double(p.width) * p.height;
        bytes += double(p.file.size());
        largest = std::max(largest, (size_t(p.width) * 4 + engine::png::RowSlack) * p.height);   // as the cache allocates
    }
    Row rows[] = {{"ours", ours}, {"libpng", libpng}, {"libspng", libspng}};
    std::vector<std::vector<uint8_t>> decoded(std::size(rows), std::vector<uint8_t>(largest));
    int mismatches = 0;
    // Once each, compared, before any timing.
    for (const Picture& p : pictures) {
        for (size_t r = 0; r < std::size(rows); ++r) rows[r].failed += !rows[r].decode(p, decoded[r].data());
        size_t size = size_t(p.width) * p.height * 4;
        for (size_t r = 1; r < std::size(rows); ++r)
            if (std::memcmp(decoded[0].data(), decoded[r].data(), size) != 0) {
                if (mismatches++ < 5) std::fprintf(stderr, "bf-bench-decode: %s decodes %s differently\n", rows[r].name, p.path.c_str());
            }
    }
    // Rounds interleaved, so a busy moment of the machine falls on all three alike.
    std::vector<bench::FrameTimes> times(std::size(rows));
    for (int round = 0; round < rounds; ++round)
        for (size_t r = 0; r < std::size(rows); ++r) {
            bench::Stopwatch all;
            for (const Picture& p : pictures) rows[r].decode(p, decoded[r].data());
            times[r].add(all.seconds());
        }
    double fastest = 1e30;
    for (size_t r = 0; r < std::size(rows); ++r) fastest = std::min(fastest, rows[r].seconds = times[r].median());

    json_t* record = json_object();
    json_object_set_new(record, "name", json_string(("decode/" + name).c_str()));
    json_object_set_new(record, "decode_vs_fastest", json_real(rows[0].seconds / fastest));
    for (const Row& r : rows) {
        json_object_set_new(record, (std::string(r.name) + "_mpx_s").c_str(), json_real(pixels / 1e6 / r.seconds));
        json_object_set_new(record, (std::string(r.name) + "_failed").c_str(), json_integer(r.failed));
    }
    json_object_set_new(record, "pictures", json_integer(json_int_t(pictures.size())));
    json_object_set_new(record, "megapixels", json_real(pixels / 1e6));
    json_object_set_new(record, "compressed_bytes_per_pixel", json_real(pixels > 0 ? bytes / pixels : 0));
    json_object_set_new(record, "mismatches", json_integer(mismatches));
    if (pictures.empty() || mismatches || rows[0].failed) {
        json_object_set_new(record, "error_occurred", json_true());
        json_object_set_new(record, "error_message", json_string(pictures.empty() ? "no pictures in the pack"
                                                                 : mismatches ? "the decoders disagree"
                                                                              : "our reader failed on a picture"));
    }
    const bool written = bench::writeRecord(record, out);
    std::printf("%s: %zu pictures, %.1f megapixels, %.2f bytes a pixel; ours %.0f, libpng %.0f, libspng %.0f Mpx/s; "
                "%d mismatches\n", name.c_str(), pictures.size(), pixels / 1e6, pixels > 0 ? bytes / pixels : 0,
                pixels / 1e6 / rows[0].seconds, pixels / 1e6 / rows[1].seconds, pixels / 1e6 / rows[2].seconds, mismatches);
    return written ? 0 : 1;
}
