// Placeholder pictures: a colour of their own, a border, and their file name written on them.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/assetgen.h"

namespace assetgen {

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

namespace {

struct Colour { uint8_t r, g, b; };

// A bright, fairly saturated colour picked by the name, so neighbours differ at a glance.
Colour colourFor(const std::string& name) {
    uint32_t hash = nameHash(name);
    int hue = static_cast<int>(hash % 360);
    int saturation = 45 + static_cast<int>((hash >> 9) % 35);   // percent
    int value = 70 + static_cast<int>((hash >> 17) % 26);       // percent
    int chroma = value * saturation * 255 / 10000;
    int x = chroma * (60 - std::abs(hue % 120 - 60)) / 60;
    int m = value * 255 / 100 - chroma;
    int r = 0, g = 0, b = 0;
    switch (hue / 60) {
        case 0: r = chroma; g = x; break;
        case 1: r = x; g = chroma; break;
        case 2: g = chroma; b = x; break;
        case 3: g = x; b = chroma; break;
        case 4: r = x; b = chroma; break;
        default: r = chroma; b = x; break;
    }
    return {static_cast<uint8_t>(r + m), static_cast<uint8_t>(g + m), static_cast<uint8_t>(b + m)};
}

// Breaks the name into lines of at most `perLine` characters, preferring breaks after a '/'.
std::vector<std::string> wrap(const std::string& text, size_t perLine) {
    std::vector<std::string> words;
    size_t start = 0;
    while (start < text.size()) {
        size_t slash = text.find('/', start);
        size_t end = slash == std::string::npos ? text.size() : slash + 1;
        words.push_back(text.substr(start, end - start));
        start = end;
    }
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& word : words) {
        if (!line.empty() && line.size() + word.size() > perLine) {
            lines.push_back(line);
            line.clear();
        }
        line += word;
        while (line.size() > perLine) {
            lines.push_back(line.substr(0, perLine));
            line.erase(0, perLine);
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Whether every folder and file part of the name fits on a line of `perLine` characters.
bool wholeWords(const std::string& text, size_t perLine) {
    size_t start = 0;
    while (start < text.size()) {
        size_t slash = text.find('/', start);
        size_t end = slash == std::string::npos ? text.size() : slash + 1;
        if (end - start > perLine) return false;
        start = end;
    }
    return true;
}

}  // namespace

Image labelledPicture(const std::string& name, int width, int height) {
    Image image(width, height);
    Colour fill = colourFor(name);
    Colour edge = {static_cast<uint8_t>(fill.r / 2), static_cast<uint8_t>(fill.g / 2), static_cast<uint8_t>(fill.b / 2)};
    int border = std::min(width, height) >= 32 ? 3 : 1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            bool onEdge = x < border || y < border || x >= width - border || y >= height - border;
            Colour c = onEdge ? edge : fill;
            image.set(x, y, c.r, c.g, c.b);
        }

    std::string label = name;
    if (label.size() > 4 && label.compare(label.size() - 4, 4, ".png") == 0) label.resize(label.size() - 4);
    int roomX = width - 2 * border - 4, roomY = height - 2 * border - 4;
    if (roomX < GlyphWidth || roomY < GlyphHeight) return image;
    // The largest dot size at which the wrapped name fits; at the smallest it may be clipped.
    int scale = 1;
    std::vector<std::string> lines = wrap(label, static_cast<size_t>(roomX / GlyphAdvance));
    // Folder and file names stay whole when some size allows it.
    bool found = false;
    for (int pass = 0; pass < 2 && !found; ++pass)
        for (int s = 4; s > 1 && !found; --s) {
            int perLine = roomX / (GlyphAdvance * s);
            if (perLine < 1) continue;
            std::vector<std::string> candidate = wrap(label, static_cast<size_t>(perLine));
            bool whole = wholeWords(label, static_cast<size_t>(perLine));
            if ((whole || pass == 1) && static_cast<int>(candidate.size()) * (GlyphHeight + 1) * s <= roomY) {
                scale = s;
                lines = candidate;
                found = true;
            }
        }
    bool light = fill.r * 299 + fill.g * 587 + fill.b * 114 > 140 * 1000;
    uint8_t ink = light ? 0 : 255;
    int lineHeight = (GlyphHeight + 1) * scale;
    int top = std::max(border + 2, (height - static_cast<int>(lines.size()) * lineHeight + scale) / 2);
    for (size_t i = 0; i < lines.size(); ++i) {
        int textWidth = (static_cast<int>(lines[i].size()) * GlyphAdvance - 1) * scale;
        int left = std::max(border + 2, (width - textWidth) / 2);
        drawText(image, lines[i], left, top + static_cast<int>(i) * lineHeight, scale, ink, ink, ink);
    }
    return image;
}

Image softDot(int size) {
    Image image(size, size);
    float centre = (size - 1) / 2.0f, radius = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x - centre, y - centre) / radius;
            float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            image.set(x, y, 255, 255, 255, static_cast<uint8_t>(std::lround(a * a * 255)));
        }
    return image;
}

}  // namespace assetgen
