#include "engine/textures/textures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <mutex>

#include "engine/files/files.h"
#include "engine/trace/trace.h"

namespace engine {
namespace {

constexpr int StandInSize = 64;   // pixels per side
constexpr int StandInCell = 8;    // checker cell, pixels
constexpr Uint32 StandInOn = 0xFF00FFFF;   // magenta, RGBA
constexpr Uint32 StandInOff = 0x000000FF;  // black, RGBA

// A picture nobody can miss: a missing file shows as a magenta and black checker, not a hole.
SDL_Surface* makeStandIn() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, StandInSize, StandInSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (int y = 0; y < StandInSize; ++y) {
        Uint8* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < StandInSize; ++x) {
            bool on = ((x / StandInCell) + (y / StandInCell)) % 2 == 0;
            Uint32 rgba = on ? StandInOn : StandInOff;
            Uint8* px = row + x * 4;  // RGBA32 is byte order R, G, B, A on every platform
            px[0] = Uint8(rgba >> 24);
            px[1] = Uint8(rgba >> 16);
            px[2] = Uint8(rgba >> 8);
            px[3] = Uint8(rgba);
        }
    }
    return s;
}

SDL_Surface* decode(const std::string& path, std::string& why) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        why = IMG_GetError();
        return nullptr;
    }
    // Pictures with an alpha channel already come in the wanted layout: a copy would only cost.
    if (loaded->format->format == SDL_PIXELFORMAT_RGBA32 && !SDL_MUSTLOCK(loaded)) return loaded;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) why = SDL_GetError();
    SDL_FreeSurface(loaded);
    return rgba;
}

}  // namespace

Texture::~Texture() {
    if (freeRendererData && rendererData) freeRendererData(rendererData);
    SDL_FreeSurface(surface_);
}

int Texture::width() const { return surface_ ? surface_->w : 0; }
int Texture::height() const { return surface_ ? surface_->h : 0; }

Textures::Textures(Files& files, Trace& trace) : files_(files), trace_(trace) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { IMG_Init(IMG_INIT_PNG); });
}

Textures::~Textures() = default;

Texture* Textures::get(const std::string& file) {
    auto found = cache_.find(file);
    if (found != cache_.end()) return found->second.get();
    return load(file, files_.resolve(file));
}

Texture* Textures::getPath(const std::string& fullPath) {
    // The photo file is rewritten by every capture: always decode it afresh. A sprite still showing
    // the previous one keeps it through its shared pointer.
    cache_.erase(fullPath);
    return load(fullPath, fullPath);
}

Texture* Textures::load(const std::string& key, const std::string& path) {
    auto texture = std::make_shared<Texture>();
    texture->file_ = key;
    std::string problem;
    if (path.empty()) {
        problem = "\"" + key + "\" not found";
    } else {
        std::string why;
        texture->surface_ = decode(path, why);
        std::string where = path == key ? "" : " (" + path + ")";
        if (!texture->surface_) problem = "\"" + key + "\"" + where + " cannot be decoded: " + why;
    }
    if (!texture->surface_) {
        if (reported_.insert(key).second) trace_.error("textures: picture " + problem + "; showing a stand-in");
        texture->surface_ = makeStandIn();
        texture->standIn_ = true;
    }
    Texture* raw = texture.get();
    cache_[key] = std::move(texture);
    return raw;
}

void Textures::clear() { cache_.clear(); }

std::shared_ptr<Texture> Textures::share(Texture* texture) {
    for (const auto& entry : cache_)
        if (entry.second.get() == texture) return entry.second;
    return nullptr;
}

}  // namespace engine
