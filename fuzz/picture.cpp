// The picture reader, fed any bytes as a ".png" file through the texture cache.
//
// The promise: a file either decodes, with no error, into a picture of the size its header gives
// and within the pixel budget, or gives exactly one clear error line and the stand-in (at the
// header's size when only its inflating fails). The cache's
// two ways in (a single picture, and a layout's batch read on the owning thread and decoded on a
// helper) agree on every file: both decode it to the same pixels, or neither does. Memory is bounded by
// the budget, whatever the header claims: the run's -rss_limit_mb and -malloc_limit_mb hold it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/textures/png_reader.h"
#include "fuzz/quiet_engine.h"

namespace {

const char* const File = "fuzz.png";

fuzzing::QuietEngine* harness = nullptr;

[[noreturn]] void broken(const std::string& what) {
    std::fprintf(stderr, "picture property broken: %s\n", what.c_str());
    std::abort();
}

uint32_t bigEndian(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// What one way into the cache made of the file.
struct Seen {
    bool standIn = true;
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

Seen look(const engine::Texture* texture) {
    if (!texture) broken("the cache gave no texture");
    Seen seen{texture->standIn(), texture->width(), texture->height(), {}};
    const engine::ImageView view = texture->pixels();
    if (view.empty()) broken("a texture without pixels");
    if (view.stride < size_t(view.width) * 4) broken("a row stride shorter than its row");
    seen.pixels.reserve(size_t(view.width) * 4 * size_t(view.height));   // one allocation, the picture's size
    for (int y = 0; y < view.height; ++y) seen.pixels.insert(seen.pixels.end(), view.row(y), view.row(y) + size_t(view.width) * 4);
    return seen;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    harness = new fuzzing::QuietEngine("picture");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::QuietEngine& h = *harness;
    h.write(File, data, size);
    // A cache of its own for each input: a cache reports a name's error once in its life.
    engine::Textures textures(h.context->files, h.context->trace);

    // One picture, as a sprite asks for it.
    h.events->clear();
    const Seen single = look(textures.get(File));
    textures.poll();   // a file whose data fails only while inflating is reported here, as each frame does
    const std::vector<std::string> errors = h.events->texts("error", "text");
    if (single.standIn) {
        if (errors.size() != 1) broken("a stand-in comes with exactly one error line, not " + std::to_string(errors.size()));
        if (errors[0].find('\n') != std::string::npos) broken("an error of more than one line: " + errors[0]);
        if (errors[0].find(std::string("\"") + File + "\"") == std::string::npos) broken("the error does not name the file: " + errors[0]);
    } else {
        if (!errors.empty()) broken("a decoded picture with an error: " + errors[0]);
        if (uint64_t(single.width) * uint64_t(single.height) > engine::png::MaxPixels) broken("a picture over the budget decoded");
        // Decoding means the header was read: the picture is the size it claims.
        if (size < 24 || uint32_t(single.width) != bigEndian(data + 16) || uint32_t(single.height) != bigEndian(data + 20))
            broken("a picture decoded at another size than its header's");
    }

    // The same file in a layout's batch. Its error was reported already, so only the outcome is compared.
    textures.clear();
    textures.preload({File});
    const Seen batch = look(textures.get(File));
    if (batch.standIn != single.standIn) broken(single.standIn ? "only the batch decodes the file" : "only the single read decodes the file");
    if (batch.width != single.width || batch.height != single.height || batch.pixels != single.pixels)
        broken("the batch decodes other pixels than the single read");
    return 0;
}
