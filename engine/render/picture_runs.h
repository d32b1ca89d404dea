#pragma once
// What each row of a picture holds, worked out on its first draw and kept by the renderer
// (render/picture_cache.h): the row split into runs of clear texels (alpha 0), solid ones (alpha 255) and mixed ones, so a copy
// skips the first, copies the second whole and blends only the rest, and a picture that hides all
// beneath it can be told at a glance. Runs of clear or solid texels shorter than MinRun count as
// mixed: blending them gives the same pixels, and long runs are what saves time. Internal to render/.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/textures/image.h"

namespace engine {

struct TexelRun {
    enum Kind : uint8_t { Clear, Solid, Mixed };
    int32_t begin, end;   // texel columns, end excluded
    Kind kind;
};

class PictureRuns {
public:
    static constexpr int MinRun = 16;
    explicit PictureRuns(const ImageView& picture);
    // Row `y`'s runs from left to right, together covering the whole row.
    std::span<const TexelRun> row(int y) const { return {runs_.data() + rowStart_[y], runs_.data() + rowStart_[y + 1]}; }
    // Whether every texel of columns [x0, x1) of rows [y0, y1) is solid.
    bool solid(int x0, int y0, int x1, int y1) const;

private:
    std::vector<TexelRun> runs_;
    std::vector<uint32_t> rowStart_;   // row y's runs are runs_[rowStart_[y]] up to runs_[rowStart_[y + 1]]
};

}  // namespace engine
