#pragma once
// The baseline of the drawing overhead: the textured triangles a frame draws, recorded once with
// their final pixel positions, then handed straight to SDL on the same renderer, two triangles per
// picture. What our frame costs above this is the engine's own (tree walk, z sort, transforms,
// texture lookup); below it, what the engine draws more cheaply than SDL does.
#include <vector>

#include <SDL.h>

namespace engine {
class Node;
class Renderer;
}  // namespace engine

namespace bench {

class DrawList {
public:
    // Records what `scene` draws this frame on `renderer`, with SDL copies of its pictures.
    DrawList(engine::Node* scene, engine::Renderer& renderer);
    ~DrawList();
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;

    void draw();                       // clear, then every recorded triangle, then flush
    size_t pictures() const { return quads_.size(); }
    double uprightPixels() const { return uprightPixels_; }   // screen area of upright pictures
    double turnedPixels() const { return turnedPixels_; }     // ... of turned or mirrored ones

private:
    struct Quad {
        SDL_Texture* texture;
        SDL_Vertex vertices[4];
    };
    SDL_Renderer* renderer_;
    std::vector<Quad> quads_;
    std::vector<SDL_Texture*> textures_;
    double uprightPixels_ = 0, turnedPixels_ = 0;
};

}  // namespace bench
