#include "bench/draw_list.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/engine.h"
#include "engine/nodes/node.h"
#include "engine/render/renderer.h"
#include "engine/textures/textures.h"

namespace bench {

namespace {

struct Picture {
    engine::Texture* texture;
    engine::Box src, dst;
    engine::Affine world;
    float opacity;
    uint8_t r, g, b;
};

class Recorder : public engine::Canvas {
public:
    std::vector<Picture> pictures;
    void picture(engine::Texture* texture, const engine::Box& src, const engine::Box& dst,
                 const engine::Affine& world, float opacity, uint8_t r, uint8_t g, uint8_t b) override {
        if (!texture || opacity <= 0 || src.width <= 0 || src.height <= 0 || dst.width == 0 || dst.height == 0)
            return;
        pictures.push_back({texture, src, dst, world, opacity, r, g, b});
    }
};

// The renderer's own order: tree order (children with z < 0 first), then a stable global-z sort.
struct Item {
    engine::Node* node;
    engine::Affine world;
    float opacity;
};
void collect(engine::Node* node, const engine::Affine& parent, float parentOpacity, std::vector<Item>& out) {
    if (!node->visible()) return;
    engine::Affine world = node->toParent().then(parent);
    float opacity = parentOpacity * (node->opacity() / 255.0f);
    const auto& children = node->children();
    size_t i = 0;
    for (; i < children.size() && children[i]->z() < 0; ++i) collect(children[i], world, opacity, out);
    out.push_back({node, world, opacity});
    for (; i < children.size(); ++i) collect(children[i], world, opacity, out);
}

}  // namespace

DrawList::DrawList(engine::Node* scene, engine::Renderer& renderer) : renderer_(renderer.sdl()) {
    Recorder recorder;
    std::vector<Item> items;
    if (scene) collect(scene, engine::Affine::identity(), 1.0f, items);
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& l, const Item& r) { return l.node->globalZ() < r.node->globalZ(); });
    for (auto& item : items) item.node->draw(recorder, item.world, item.opacity);

    engine::Extent design = engine::get().view.design();
    engine::Affine toPixels;
    toPixels.a = renderer.width() / design.width;
    toPixels.d = -renderer.height() / design.height;
    toPixels.ty = static_cast<float>(renderer.height());
    std::map<engine::Texture*, SDL_Texture*> copies;
    for (const Picture& p : recorder.pictures) {
        SDL_Texture*& copy = copies[p.texture];
        if (!copy) {
            copy = SDL_CreateTextureFromSurface(renderer_, p.texture->surface());
            if (!copy) continue;
            SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
            textures_.push_back(copy);
        }
        float tw = static_cast<float>(p.texture->width()), th = static_cast<float>(p.texture->height());
        float u0 = p.src.x / tw, u1 = p.src.right() / tw, v0 = p.src.y / th, v1 = p.src.top() / th;
        engine::Point corners[4] = {{p.dst.x, p.dst.y}, {p.dst.right(), p.dst.y},
                                    {p.dst.right(), p.dst.top()}, {p.dst.x, p.dst.top()}};
        SDL_FPoint uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
        engine::Affine toScreen = p.world.then(toPixels);
        Uint8 alpha = static_cast<Uint8>(std::clamp(p.opacity, 0.0f, 1.0f) * 255.0f + 0.5f);
        Quad quad{copy, {}};
        for (int i = 0; i < 4; ++i) {
            engine::Point at = toScreen.apply(corners[i]);
            quad.vertices[i] = {{at.x, at.y}, {p.r, p.g, p.b, alpha}, uv[i]};
        }
        engine::Point low = toScreen.apply(corners[0]), high = toScreen.apply(corners[2]);
        bool upright = toScreen.b == 0 && toScreen.c == 0 && high.x > low.x && high.y < low.y;
        double area = std::fabs((high.x - low.x) * (high.y - low.y));
        if (!upright) {
            engine::Point b = toScreen.apply(corners[1]), d = toScreen.apply(corners[3]);
            area = std::fabs((b.x - low.x) * (d.y - low.y) - (b.y - low.y) * (d.x - low.x));
        }
        (upright ? uprightPixels_ : turnedPixels_) += area;
        quads_.push_back(quad);
    }
}

DrawList::~DrawList() {
    for (SDL_Texture* texture : textures_) SDL_DestroyTexture(texture);
}

void DrawList::draw() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // Each picture as its two triangles in one call, which SDL's software renderer itself turns
    // into a rectangle copy when the picture is upright.
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    for (const Quad& quad : quads_) SDL_RenderGeometry(renderer_, quad.texture, quad.vertices, 4, indices, 6);
    SDL_RenderFlush(renderer_);
}

}  // namespace bench
