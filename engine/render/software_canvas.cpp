#include "engine/render/software_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/affine_fill.h"
#include "engine/render/picture_runs.h"
#include "engine/textures/textures.h"

namespace engine {

namespace {

constexpr uint8_t Clear[4] = {0, 0, 0, 255};   // opaque black behind every frame
// More bands than threads even out bands of unequal work (a busy top, a plain bottom); each band
// costs another pass over the calls and another column table per stretched picture.
constexpr int64_t BandsPerThread = 2;

void clear(const ImageView& target, const PixelBox& part) {
    uint8_t* first = target.at(int(part.x), int(part.y));
    const size_t bytes = size_t(part.width) * 4;
    std::memcpy(first, Clear, 4);
    for (size_t done = 4; done < bytes; done *= 2) std::memcpy(first + done, first, std::min(done, bytes - done));
    for (int64_t y = part.y + 1; y < part.y + part.height; ++y) std::memcpy(target.at(int(part.x), int(y)), first, bytes);
}

}  // namespace

SoftwareCanvas::SoftwareCanvas(const ImageView& target, Extent design, PictureCache& pictures,
                               std::vector<DrawCall> room, Bands bands)
    : target_(target), pictures_(pictures), calls_(std::move(room)), bands_(bands) {
    calls_.clear();
    toPixels_.a = target.width / design.width;
    toPixels_.d = -target.height / design.height;
    toPixels_.ty = static_cast<float>(target.height);
    calls_.reserve(64);
}

void SoftwareCanvas::picture(Texture* texture, const Box& src, const Box& dst, const Affine& world, float opacity,
                             uint8_t r, uint8_t g, uint8_t b) {
    if (!texture || opacity <= 0 || src.width <= 0 || src.height <= 0 || dst.width == 0 || dst.height == 0) return;
    // A picture still decoding is recorded without waiting for it: drawing it waits, and a
    // picture that turns out empty draws nothing.
    if (!texture->ready())
        waiting_ = true;
    else if (texture->pixels().empty())
        return;
    Affine toScreen = world.then(toPixels_);
    DrawCall call{.texture = texture, .copy = false, .from = {}, .to = {}, .src = src, .texelsToPixels = {},
              .alpha = static_cast<uint8_t>(std::clamp(opacity, 0.0f, 1.0f) * 255.0f + 0.5f), .r = r, .g = g, .b = b};
    bool plain = call.alpha == 255 && r == 255 && g == 255 && b == 255;
    if (plain && upright(src, dst, toScreen, call)) {
        if (call.copy) calls_.push_back(call);
        return;
    }
    // Texel space (rows downwards) onto the node's box, then onto pixels.
    Affine texels{dst.width / src.width, 0, 0, -dst.height / src.height, dst.x, dst.top()};
    call.texelsToPixels = texels.then(toScreen);
    calls_.push_back(call);
}

bool SoftwareCanvas::upright(const Box& src, const Box& dst, const Affine& toScreen, DrawCall& call) const {
    if (toScreen.b != 0 || toScreen.c != 0) return false;
    Point low = toScreen.apply({dst.x, dst.y}), high = toScreen.apply({dst.right(), dst.top()});
    if (!(high.x > low.x && high.y < low.y)) return false;   // mirrored, or not a number
    if (!std::isfinite(low.x) || !std::isfinite(low.y) || !std::isfinite(high.x) || !std::isfinite(high.y)) return true;
    // The pixels whose centres the picture covers, a centre on the left or top edge left out. In
    // 64 bits: a huge scale or a far position gives a box far off the frame, never an overflow.
    auto pixel = [](float v) { return static_cast<int64_t>(std::clamp(double(std::floor(v + 0.5f)), -1e15, 1e15)); };
    call.copy = true;
    call.to = {pixel(low.x), pixel(high.y), 0, 0};
    call.to.width = pixel(high.x) - call.to.x;
    call.to.height = pixel(low.y) - call.to.y;
    call.from = {static_cast<int64_t>(src.x), static_cast<int64_t>(src.y), static_cast<int64_t>(src.width),
                 static_cast<int64_t>(src.height)};
    return true;
}

bool DrawCall::same(const DrawCall& o) const {
    auto boxes = [](const PixelBox& l, const PixelBox& r) {
        return l.x == r.x && l.y == r.y && l.width == r.width && l.height == r.height;
    };
    auto bits = [](const auto& l, const auto& r) { return std::memcmp(&l, &r, sizeof l) == 0; };
    return texture == o.texture && copy == o.copy && alpha == o.alpha && r == o.r && g == o.g && b == o.b &&
           (copy ? boxes(from, o.from) && boxes(to, o.to)
                 : bits(src, o.src) && bits(texelsToPixels, o.texelsToPixels));
}

PixelBox DrawCall::bounds() const { return copy ? to : fillBounds(src, texelsToPixels); }

// Hides every pixel of `part`: a copy over all of it whose texels are all solid.
bool SoftwareCanvas::hides(const DrawCall& call, const PixelBox& part) {
    if (!call.copy || call.to.x > part.x || call.to.y > part.y || call.to.x + call.to.width < part.x + part.width ||
        call.to.y + call.to.height < part.y + part.height)
        return false;
    PixelBox from = call.from;
    if (!clipSource(call.picture, from)) return false;
    return call.runs->solid(int(from.x), int(from.y), int(from.x + from.width), int(from.y + from.height));
}

void SoftwareCanvas::prepare(const PixelBox& part) {
    for (size_t i = calls_.size(); i > 0; --i) {
        DrawCall& call = calls_[i - 1];
        call.picture = call.texture->pixels();
        if (call.copy) call.runs = &pictures_.runs(*call.texture);
        if (hides(call, part)) return;
    }
}

// Every call a band's culling looks at lies above the part's cover, which hides the band too, so
// it was prepared.
void SoftwareCanvas::drawBand(const PixelBox& band) const {
    size_t first = calls_.size();
    while (first > 0 && !hides(calls_[first - 1], band)) --first;
    if (first == 0)
        clear(target_, band);
    else
        --first;   // the cover itself
    for (size_t i = first; i < calls_.size(); ++i) {
        const DrawCall& call = calls_[i];
        if (call.copy)
            copyPicture(target_, call.picture, call.runs, call.from, call.to, band);
        else
            fillPicture(target_, call.picture, call.src, call.texelsToPixels, call.alpha, call.r, call.g, call.b, band);
    }
}

void SoftwareCanvas::draw(const PixelBox& wanted) {
    const PixelBox part = intersect(wanted, {0, 0, target_.width, target_.height});
    if (target_.empty() || part.width <= 0 || part.height <= 0) return;
    prepare(part);
    const int64_t threads = bands_.pool ? bands_.pool->threads() : 1;
    const int64_t most = std::min(threads * BandsPerThread, part.width * part.height / std::max<int64_t>(bands_.leastPixels, 1));
    if (threads < 2 || most < 2) {
        drawBand(part);
        return;
    }
    const int64_t rows = (part.height + most - 1) / most;
    const size_t count = size_t((part.height + rows - 1) / rows);
    bands_.pool->run(count, [&](size_t i) {
        const int64_t top = part.y + int64_t(i) * rows;
        drawBand({part.x, top, part.width, std::min(rows, part.y + part.height - top)});
    });
}

void SoftwareCanvas::finish() {
    draw({0, 0, target_.width, target_.height});
    calls_.clear();
}

}  // namespace engine
