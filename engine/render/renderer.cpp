// The SDL2 renderer: a software renderer on an off-screen RGBA surface, or a window's renderer.
#include "engine/render/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "engine/nodes/node.h"
#include "engine/render/sdl_canvas.h"

namespace engine {

namespace {

Extent sizeFor() {
    if (hasContext()) return get().view.windowPixels();
    return {640, 960};
}

// One node to draw, with everything the walk worked out for it.
struct Item {
    Node* node;
    Affine world;
    float opacity;
};

// Tree order: a node after its children with z < 0 and before those with z >= 0.
void collect(Node* node, const Affine& parentWorld, float parentOpacity, std::vector<Item>& out) {
    if (!node->visible()) return;
    Affine world = node->toParent().then(parentWorld);
    float opacity = parentOpacity * (node->opacity() / 255.0f);
    const auto& children = node->children();
    size_t i = 0;
    for (; i < children.size() && children[i]->z() < 0; ++i) collect(children[i], world, opacity, out);
    out.push_back({node, world, opacity});
    for (; i < children.size(); ++i) collect(children[i], world, opacity, out);
}

}  // namespace

// --- Renderer ------------------------------------------------------------------------------

Renderer::Renderer() {
    Extent pixels = sizeFor();
    resize(static_cast<int>(pixels.width), static_cast<int>(pixels.height));
}

Renderer::Renderer(SDL_Window* window) : window_(window) {
    renderer_ = SDL_CreateRenderer(window, -1, 0);
    if (!renderer_) {
        if (hasContext()) get().trace.error(std::string("render: cannot draw into the window: ") + SDL_GetError());
        return;
    }
    registerRenderer(renderer_);
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
}

Renderer::~Renderer() {
    if (renderer_) {
        forgetRenderer(renderer_);
        SDL_DestroyRenderer(renderer_);
    }
    if (target_) SDL_FreeSurface(target_);
}

void Renderer::resize(int widthPixels, int heightPixels) {
    widthPixels = std::max(widthPixels, 1);
    heightPixels = std::max(heightPixels, 1);
    if (window_) {
        // The window's renderer follows the window; only the drawing size changes.
        if (renderer_) SDL_GetRendererOutputSize(renderer_, &width_, &height_);
        return;
    }
    if (renderer_ && target_ && width_ == widthPixels && height_ == heightPixels) return;
    if (renderer_) {
        forgetRenderer(renderer_);
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (target_) SDL_FreeSurface(target_);
    width_ = widthPixels;
    height_ = heightPixels;
    target_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (target_) renderer_ = SDL_CreateSoftwareRenderer(target_);
    if (!renderer_) {
        if (hasContext()) get().trace.error(std::string("render: cannot make an off-screen renderer: ") + SDL_GetError());
        return;
    }
    registerRenderer(renderer_);
}

void Renderer::drawFrame(Node* scene, Node* fadingOut, float fade) {
    if (!renderer_) return;
    if (window_) SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SdlCanvas canvas(renderer_, width_, height_, window_ ? nullptr : target_);
    auto drawTree = [&](Node* root, float opacity) {
        if (!root || opacity <= 0) return;
        std::vector<Item> items;
        collect(root, Affine::identity(), opacity, items);
        // Global z first; the stable sort keeps tree order among equals.
        std::stable_sort(items.begin(), items.end(),
                         [](const Item& l, const Item& r) { return l.node->globalZ() < r.node->globalZ(); });
        for (auto& item : items) item.node->draw(canvas, item.world, item.opacity);
    };
    drawTree(scene, 1.0f);
    // The scene being left lies over the new one and fades away as `fade` goes from 0 to 1.
    if (fadingOut) drawTree(fadingOut, 1.0f - std::clamp(fade, 0.0f, 1.0f));
}

SDL_Surface* Renderer::readPixels() {
    if (!renderer_) return nullptr;
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!pixels) return nullptr;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels->pixels, pixels->pitch) != 0) {
        if (hasContext()) get().trace.error(std::string("render: cannot read the frame: ") + SDL_GetError());
        SDL_FreeSurface(pixels);
        return nullptr;
    }
    return pixels;
}

void Renderer::present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

}  // namespace engine
