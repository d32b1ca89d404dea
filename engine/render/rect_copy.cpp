#include "engine/render/rect_copy.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/render/blend.h"
#include "engine/render/cpu_features.h"

#if BF_RENDER_AVX2
#include <immintrin.h>
#endif

namespace engine {

namespace {

// Nearest texel along one axis: the texel under the centre of each step of 1/16-bit fixed point,
// `step` texels a pixel, for pixel `i` of the unclipped span.
inline int64_t texelAt(uint64_t step, int64_t i) { return int64_t((step / 2 + step * uint64_t(i)) >> 16); }

// Reused from picture to picture, so a frame allocates nothing once its widest row was seen.
struct Scratch {
    std::vector<int32_t> columns;    // the texel column of each target pixel of a stretched row
    std::vector<uint8_t> gathered;   // a stretched row's mixed texels, side by side
};
thread_local Scratch scratch;

const TexelRun WholeRow[] = {{0, INT32_MAX, TexelRun::Mixed}};

#if BF_RENDER_AVX2
// Eight pixels a step where the processor has AVX2:
// widened, eight pixels show at most eight texels side by side from the first one's, so one
// load of those and one permute place them. `end` bounds the texel columns of the row. The
// pixels done, always a multiple of eight.
__attribute__((target("avx2"))) size_t gatherWide(uint8_t* to, const uint8_t* texels, const int32_t* columns,
                                                   size_t count, int32_t end) {
    size_t k = 0;
    for (; k + 8 <= count && columns[k] + 8 <= end; k += 8) {
        const __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns + k));
        const __m256i window = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels + size_t(columns[k]) * 4));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + k * 4),
                            _mm256_permutevar8x32_epi32(window, _mm256_sub_epi32(at, _mm256_set1_epi32(columns[k]))));
    }
    return k;
}
#endif

// Target pixels [0, count) showing texel columns columns[0..count) of one row, side by side at
// `to`. `widened`: the row is stretched wider than the picture, so neighbouring pixels show the
// same texel or the next; `end` bounds the row's texel columns.
void gather(uint8_t* to, const uint8_t* texels, const int32_t* columns, size_t count, bool widened, int32_t end) {
    size_t k = 0;
#if BF_RENDER_AVX2
    if (widened && hasAvx2()) k = gatherWide(to, texels, columns, count, end);
#else
    (void)widened, (void)end;
#endif
    for (; k < count; ++k) std::memcpy(to + k * 4, texels + size_t(columns[k]) * 4, 4);
}

// Texel columns [tx0, tx1) of one picture row, side by side over the target row at `out`.
void copySpan(uint8_t* out, const uint8_t* texels, int64_t tx0, int64_t tx1, std::span<const TexelRun> runs,
              Rounding rounding) {
    for (const TexelRun& run : runs) {
        const int64_t begin = std::max<int64_t>(run.begin, tx0), end = std::min<int64_t>(run.end, tx1);
        if (begin >= end) continue;
        uint8_t* to = out + (begin - tx0) * 4;
        const uint8_t* from = texels + begin * 4;
        if (run.kind == TexelRun::Solid)
            std::memcpy(to, from, size_t(end - begin) * 4);
        else if (run.kind == TexelRun::Mixed)
            blendRow(rounding, to, from, size_t(end - begin));
    }
}

// The same for a row stretched sideways: target pixel j shows texel column columns[j], which
// never decreases with j, so each run is one stretch of target pixels, found by a binary search.
// True when every pixel took a solid texel: the pixels then hang on the texels alone, not on
// what was beneath.
bool copyStretchedSpan(uint8_t* out, const uint8_t* texels, const int32_t* columns, size_t count,
                       std::span<const TexelRun> runs, Rounding rounding, bool widened, int32_t texelEnd) {
    size_t j = 0;
    bool solid = true;
    for (const TexelRun& run : runs) {
        if (j == count) break;
        const size_t end = size_t(std::lower_bound(columns + j, columns + count, run.end) - columns);
        if (end == j) continue;
        if (run.kind != TexelRun::Solid) solid = false;
        if (run.kind == TexelRun::Solid) {
            gather(out + j * 4, texels, columns + j, end - j, widened, texelEnd);
        } else if (run.kind == TexelRun::Mixed) {
            gather(scratch.gathered.data(), texels, columns + j, end - j, widened, texelEnd);
            blendRow(rounding, out + j * 4, scratch.gathered.data(), end - j);
        }
        j = end;
    }
    return solid;
}

}  // namespace

bool clipSource(const ImageView& picture, PixelBox& from) {
    from.width = std::min(from.x + from.width, int64_t(picture.width)) - std::max<int64_t>(from.x, 0);
    from.height = std::min(from.y + from.height, int64_t(picture.height)) - std::max<int64_t>(from.y, 0);
    from.x = std::max<int64_t>(from.x, 0);
    from.y = std::max<int64_t>(from.y, 0);
    return from.width > 0 && from.height > 0;
}

PixelBox intersect(const PixelBox& box, const PixelBox& within) {
    const int64_t x0 = std::max(box.x, within.x), x1 = std::min(box.x + box.width, within.x + within.width);
    const int64_t y0 = std::max(box.y, within.y), y1 = std::min(box.y + box.height, within.y + within.height);
    if (x0 >= x1 || y0 >= y1) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

void copyPicture(const ImageView& target, const ImageView& picture, const PictureRuns* runs, const PixelBox& wanted,
                 const PixelBox& to, const PixelBox& clip) {
    PixelBox from = wanted;
    if (!clipSource(picture, from) || to.width <= 0 || to.height <= 0) return;
    // The destination inside the target.
    const PixelBox within = intersect(to, {0, 0, target.width, target.height});
    if (within.width <= 0 || within.height <= 0) return;
    const bool inside = within.width == to.width && within.height == to.height;
    const bool stretched = from.width != to.width || from.height != to.height;
    const Rounding rounding = stretched && inside ? Rounding::Exact : Rounding::Shifted;
    // The rounding is the whole target's; only then are the pixels narrowed to the clip.
    const PixelBox drawn = intersect(within, clip);
    if (drawn.width <= 0 || drawn.height <= 0) return;
    const int64_t x0 = drawn.x, x1 = drawn.x + drawn.width, y0 = drawn.y, y1 = drawn.y + drawn.height;
    const uint64_t stepX = (uint64_t(from.width) << 16) / uint64_t(to.width);
    const uint64_t stepY = (uint64_t(from.height) << 16) / uint64_t(to.height);
    const size_t count = size_t(x1 - x0);
    // At its own width a row's texels lie side by side; stretched, each pixel's column is worked out once.
    const bool sideways = from.width != to.width;
    if (sideways) {
        scratch.columns.resize(count);
        scratch.gathered.resize(count * 4);
        for (size_t j = 0; j < count; ++j) scratch.columns[j] = int32_t(from.x + texelAt(stepX, x0 + int64_t(j) - to.x));
    }
    int64_t lastRow = -1;   // the texel row of the target row above, when it was all solid texels
    for (int64_t y = y0; y < y1; ++y) {
        const int64_t ty = from.y + (stretched ? texelAt(stepY, y - to.y) : y - to.y);
        const std::span<const TexelRun> row = runs ? runs->row(int(ty)) : std::span<const TexelRun>(WholeRow);
        uint8_t* out = target.at(int(x0), int(y));
        if (sideways && ty == lastRow) {
            // Stretched downwards too: the row above came from the same texels and nothing beneath.
            std::memcpy(out, target.at(int(x0), int(y - 1)), count * 4);
        } else if (sideways) {
            lastRow = copyStretchedSpan(out, picture.row(int(ty)), scratch.columns.data(), count, row, rounding,
                                        to.width > from.width, picture.width) ? ty : -1;
        } else
            copySpan(out, picture.row(int(ty)), from.x + x0 - to.x, from.x + x1 - to.x, row, rounding);
    }
}

}  // namespace engine
