// Pictures as textured triangles, so turns and per-axis scales come out exact.
#include "engine/render/sdl_canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/engine.h"
#include "engine/render/affine_fill.h"
#include "engine/textures/textures.h"

namespace engine {

namespace {

long nextSerial = 1;
std::map<SDL_Renderer*, long>& serials() {
    static std::map<SDL_Renderer*, long> live;
    return live;
}

bool alive(long serial) {
    for (const auto& entry : serials())
        if (entry.second == serial) return true;
    return false;
}

// A texture's copy on one SDL renderer, one texel wider and taller than the picture (see below).
struct SdlCopy {
    long serial;
    SDL_Texture* texture;
};

void freeSdlCopy(void* data) {
    auto* copy = static_cast<SdlCopy*>(data);
    if (alive(copy->serial)) SDL_DestroyTexture(copy->texture);
    delete copy;
}

// The picture with its last column and row repeated once more. SDL's software triangle filler
// spreads the covered texels over one texel fewer than the texture coordinates span, so the far
// column and row of a picture would never show; handing it a span one texel longer, onto the
// repeated edge, gives every texel its share. Hardware renderers sample exactly and never reach
// the extra texel.
SDL_Surface* padded(SDL_Surface* picture) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, picture->w + 1, picture->h + 1, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    if (!out || !rgba) {
        SDL_FreeSurface(out);
        SDL_FreeSurface(rgba);
        return nullptr;
    }
    for (int y = 0; y <= picture->h; ++y) {
        const Uint32* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) +
                                                             std::min(y, picture->h - 1) * rgba->pitch);
        Uint32* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        std::copy(from, from + picture->w, to);
        to[picture->w] = from[picture->w - 1];
    }
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace

void registerRenderer(SDL_Renderer* renderer) { serials()[renderer] = nextSerial++; }
void forgetRenderer(SDL_Renderer* renderer) { serials().erase(renderer); }

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, int width, int height, SDL_Surface* target)
    : renderer_(renderer), target_(target) {
    auto found = serials().find(renderer);
    serial_ = found == serials().end() ? 0 : found->second;
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    Extent design = hasContext() ? get().view.design() : Extent{640, 960};
    toPixels_.a = width / design.width;
    toPixels_.d = -height / design.height;
    toPixels_.ty = static_cast<float>(height);
}

void SdlCanvas::picture(Texture* texture, const Box& src, const Box& dst, const Affine& world, float opacity,
                        uint8_t r, uint8_t g, uint8_t b) {
    if (!texture || opacity <= 0 || src.width <= 0 || src.height <= 0 || dst.width == 0 || dst.height == 0) return;
    SDL_Texture* sdlTexture = sdlCopy(texture);
    if (!sdlTexture) return;
    Affine toScreen = world.then(toPixels_);
    Uint8 alpha = static_cast<Uint8>(std::clamp(opacity, 0.0f, 1.0f) * 255.0f + 0.5f);
    // In the software renderer, an upright picture at full opacity and untinted is one plain copy
    // (SDL's fastest blit); any other is filled straight into the pixels when they are at hand.
    // Both are several times cheaper than SDL's triangle filler, and SDL's copy with a fade or a
    // tint is slower than the fill.
    bool plain = alpha == 255 && r == 255 && g == 255 && b == 255;
    if (software_ && (plain || !target_) && upright(sdlTexture, src, dst, toScreen, alpha, r, g, b)) return;
    if (target_) {
        // Texel space (rows downwards) onto the node's box, then onto pixels.
        Affine texels{dst.width / src.width, 0, 0, -dst.height / src.height, dst.x, dst.top()};
        SDL_RenderFlush(renderer_);
        if (fillPicture(target_, texture->surface(), src, texels.then(toScreen), alpha, r, g, b)) return;
    }
    float tw = texture->width() + 1.0f, th = texture->height() + 1.0f;
    float extra = software_ ? 1.0f : 0.0f;
    // The software filler tests coverage half a pixel off the pixel centres; shifting the
    // corners by as much puts turned edges where they belong.
    float nudge = software_ ? 0.5f : 0.0f;
    float u0 = src.x / tw, u1 = (src.right() + extra) / tw, v0 = src.y / th, v1 = (src.top() + extra) / th;
    // Corners bottom left, bottom right, top right, top left; texture rows run downwards.
    Point corners[4] = {{dst.x, dst.y}, {dst.right(), dst.y}, {dst.right(), dst.top()}, {dst.x, dst.top()}};
    SDL_FPoint uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        Point p = toScreen.apply(corners[i]);
        vertices[i].position = {p.x + nudge, p.y + nudge};
        vertices[i].color = {r, g, b, alpha};
        vertices[i].tex_coord = uv[i];
    }
    // One triangle per call: SDL's software renderer turns a pair that forms an upright rectangle
    // into a plain copy and loses quarter turns doing so.
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, sdlTexture, vertices, 4, indices, 3);
    SDL_RenderGeometry(renderer_, sdlTexture, vertices, 4, indices + 3, 3);
}

bool SdlCanvas::upright(SDL_Texture* sdlTexture, const Box& src, const Box& dst, const Affine& toScreen,
                        uint8_t alpha, uint8_t r, uint8_t g, uint8_t b) {
    if (toScreen.b != 0 || toScreen.c != 0) return false;
    Point low = toScreen.apply({dst.x, dst.y}), high = toScreen.apply({dst.right(), dst.top()});
    if (!(high.x > low.x && high.y < low.y)) return false;   // mirrored
    // The pixels whose centres the picture covers, a centre on the left or top edge left out.
    int x0 = static_cast<int>(std::floor(low.x + 0.5f)), x1 = static_cast<int>(std::floor(high.x + 0.5f));
    int y0 = static_cast<int>(std::floor(high.y + 0.5f)), y1 = static_cast<int>(std::floor(low.y + 0.5f));
    if (x1 <= x0 || y1 <= y0) return true;
    SDL_Rect from{static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.width), static_cast<int>(src.height)};
    SDL_Rect to{x0, y0, x1 - x0, y1 - y0};
    SDL_SetTextureColorMod(sdlTexture, r, g, b);
    SDL_SetTextureAlphaMod(sdlTexture, alpha);
    SDL_RenderCopy(renderer_, sdlTexture, &from, &to);
    SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
    SDL_SetTextureAlphaMod(sdlTexture, 255);
    return true;
}

SDL_Texture* SdlCanvas::sdlCopy(Texture* texture) {
    auto* copy = static_cast<SdlCopy*>(texture->rendererData);
    if (copy && copy->serial == serial_) return copy->texture;
    if (copy) {
        texture->freeRendererData(copy);
        texture->rendererData = nullptr;
        texture->freeRendererData = nullptr;
    }
    if (!texture->surface() || texture->width() <= 0 || texture->height() <= 0) return nullptr;
    SDL_Surface* pixels = padded(texture->surface());
    SDL_Texture* made = pixels ? SDL_CreateTextureFromSurface(renderer_, pixels) : nullptr;
    SDL_FreeSurface(pixels);
    if (!made) {
        if (hasContext()) get().trace.error("render: cannot upload picture \"" + texture->file() + "\": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    texture->rendererData = new SdlCopy{serial_, made};
    texture->freeRendererData = freeSdlCopy;
    return made;
}

}  // namespace engine
