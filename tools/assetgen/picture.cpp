// Pictures: each name drawn by its painter on a canvas of the asked size, and the emitters' dot.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/assetgen.h"
#include "tools/assetgen/painters.h"

namespace assetgen {

// A picture is made from its name alone: the hash of the name goes into the canvas along with the
// size, the name is painted on it, and the finished canvas becomes the image. Pixels written
// outside an image are dropped.
void Image::set(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

uint32_t nameHash(const std::string& name) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

Image drawPicture(const std::string& name, int width, int height, Art art) {
    Canvas canvas(width, height, art, nameHash(name));
    paintPicture(canvas, name);
    return canvas.finish();
}

Image softDot(int size) {
    Image image(size, size);
    float centre = (size - 1) / 2.0f, radius = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance is in radii, and squaring softens the fade. For size 4 the corner lies past
            // 1 and clamps to 0, while pixel (1, 1) gets alpha 107.
            float d = std::hypot(x - centre, y - centre) / radius;
            float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            image.set(x, y, 255, 255, 255, static_cast<uint8_t>(std::lround(a * a * 255)));
        }
    return image;
}

}  // namespace assetgen
