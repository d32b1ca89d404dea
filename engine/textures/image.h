#pragma once
// A view of RGBA pixels in memory: 4 bytes a pixel in the order R, G, B, A, the top row first,
// `stride` bytes from the start of one row to the next. Whoever made the memory owns it.
#include <cstddef>
#include <cstdint>

namespace engine {

struct ImageView {
    uint8_t* rgba = nullptr;
    int width = 0, height = 0;
    size_t stride = 0;   // at least width * 4

    uint8_t* row(int y) const { return rgba + size_t(y) * stride; }
    uint8_t* at(int x, int y) const { return row(y) + size_t(x) * 4; }
    bool empty() const { return !rgba || width <= 0 || height <= 0; }
    explicit operator bool() const { return !empty(); }
};

}  // namespace engine
