/*
 * Paints the bands around a drawn viewport, each in one flat colour averaged from the viewport's
 * nearest edge. The edges are read from the surface itself, so the picture must be drawn before
 * the bands are filled. The colours last painted are remembered, which lets a frame with unchanged
 * edges skip the fill when the caller says the old pixels are still there.
 */
#include "engine/render/letterbox.h"

#include <algorithm>

namespace engine {

namespace {

using Colour = std::array<uint8_t, 4>;

// The average colour of `count` pixels from `first`, `step` bytes apart.
Colour average(const uint8_t* first, int count, size_t step) {
    uint64_t sum[4] = {0, 0, 0, 0};
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < 4; ++c) sum[c] += first[size_t(i) * step + c];
    Colour colour{};
    // Adding half the count rounds to the nearest: a sum of 32 over 3 pixels gives 33 / 3 = 11. No
    // pixels give 0.
    for (int c = 0; c < 4; ++c) colour[c] = uint8_t(count > 0 ? (sum[c] + count / 2) / count : 0);
    colour[3] = 255;   // the bands are the screen's own, never see-through
    return colour;
}

// The far edges are exclusive and the box is clipped to the surface, so a band of no width or
// height paints nothing.
void fill(const ImageView& surface, int x0, int y0, int x1, int y1, Colour colour) {
    for (int y = std::max(y0, 0); y < std::min(y1, surface.height); ++y) {
        uint8_t* pixel = surface.at(std::max(x0, 0), y);
        for (int x = std::max(x0, 0); x < std::min(x1, surface.width); ++x, pixel += 4)
            std::copy(colour.begin(), colour.end(), pixel);
    }
}

}  // namespace

// Shares the surface's pixels and keeps its stride, so rows still step over the full surface
// width.
ImageView subView(const ImageView& surface, Box box) {
    return ImageView{surface.at(int(box.x), int(box.y)), int(box.width), int(box.height), surface.stride};
}

void Letterbox::fillBands(const ImageView& surface, Box viewport, bool kept) {
    const int x0 = int(viewport.x), y0 = int(viewport.y);
    const int x1 = x0 + int(viewport.width), y1 = y0 + int(viewport.height);
    if (x0 <= 0 && y0 <= 0 && x1 >= surface.width && y1 >= surface.height) return;
    const std::array<Colour, 4> colours = {
        average(surface.at(x0, y0), y1 - y0, surface.stride),       // left: the first column
        average(surface.at(x0, y0), x1 - x0, 4),                    // top: the first row
        average(surface.at(x1 - 1, y0), y1 - y0, surface.stride),   // right: the last column
        average(surface.at(x0, y1 - 1), x1 - x0, 4),                // bottom: the last row
    };
    // Matching colours are not enough: without `kept`, the surface may no longer hold the bands
    // painted earlier.
    if (kept && filled_ && colours == last_) return;
    // Top and bottom span the full width and so own the corners; the sides fill only the rows
    // between.
    fill(surface, 0, 0, surface.width, y0, colours[1]);
    fill(surface, 0, y1, surface.width, surface.height, colours[3]);
    fill(surface, 0, y0, x0, y1, colours[0]);
    fill(surface, x1, y0, surface.width, y1, colours[2]);
    last_ = colours;
    filled_ = true;
}

}  // namespace engine
