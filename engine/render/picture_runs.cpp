#include "engine/render/picture_runs.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

inline TexelRun::Kind kindOf(uint8_t alpha) {
    return alpha == 0 ? TexelRun::Clear : alpha == 255 ? TexelRun::Solid : TexelRun::Mixed;
}

// The alpha bytes of two RGBA texels read as one word, in whatever byte order the processor has.
const uint64_t AlphaBytes = [] {
    const uint8_t bytes[8] = {0, 0, 0, 255, 0, 0, 0, 255};
    uint64_t word;
    std::memcpy(&word, bytes, 8);
    return word;
}();

}  // namespace

PictureRuns::PictureRuns(const ImageView& picture) {
    rowStart_.reserve(size_t(std::max(picture.height, 0)) + 1);
    rowStart_.push_back(0);
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* texel = picture.row(y);
        const size_t first = runs_.size();
        for (int x = 0; x < picture.width;) {
            const TexelRun::Kind kind = kindOf(texel[size_t(x) * 4 + 3]);
            int end = x + 1;
            if (kind != TexelRun::Mixed) {
                // Two texels a step through a clear or solid stretch, whose alpha bytes are all 0 or all 255.
                const uint64_t want = kind == TexelRun::Solid ? AlphaBytes : 0;
                for (uint64_t two; end + 2 <= picture.width; end += 2) {
                    std::memcpy(&two, texel + size_t(end) * 4, 8);
                    if ((two & AlphaBytes) != want) break;
                }
            }
            while (end < picture.width && kindOf(texel[size_t(end) * 4 + 3]) == kind) ++end;
            // A short clear or solid stretch is blended with its neighbours, unless it is the whole row.
            const bool whole = x == 0 && end == picture.width;
            const TexelRun::Kind kept = kind == TexelRun::Mixed || whole || end - x >= MinRun ? kind : TexelRun::Mixed;
            if (runs_.size() > first && runs_.back().kind == kept)
                runs_.back().end = end;
            else
                runs_.push_back({x, end, kept});
            x = end;
        }
        rowStart_.push_back(static_cast<uint32_t>(runs_.size()));
    }
}

bool PictureRuns::solid(int x0, int y0, int x1, int y1) const {
    for (int y = y0; y < y1; ++y) {
        bool covered = false;
        for (const TexelRun& run : row(y))
            if (run.begin <= x0 && x0 < run.end) {
                covered = run.kind == TexelRun::Solid && run.end >= x1;
                break;
            }
        if (!covered) return false;
    }
    return true;
}

}  // namespace engine
