/*
 * Loads a picture through the texture cache and draws it over the node's box. Both makers and
 * setPicture go through load, which replaces the name and the texture together.
 */
#include "engine/nodes/sprite.h"

#include "engine/render/renderer.h"
#include "engine/textures/textures.h"
#include "engine/trace/trace.h"

namespace engine {

Sprite::Sprite() { setAnchor({0.5f, 0.5f}); }

Sprite* Sprite::make(const std::string& file) {
    Sprite* sprite = new Sprite();
    sprite->releaseLater();
    sprite->load(file, false);
    return sprite;
}

Sprite* Sprite::makeFromPath(const std::string& fullPath) {
    Sprite* sprite = new Sprite();
    sprite->releaseLater();
    sprite->load(fullPath, true);
    return sprite;
}

void Sprite::load(const std::string& file, bool byPath) {
    file_ = file;
    // Dropped before the lookup: when that finds nothing the sprite draws nothing, while picture()
    // still gives the name asked for and the size stays as it was.
    texture_.reset();
    // An empty name is a sprite without a picture (stand-ins, buttons set up later).
    if (file.empty() || !context()) return;
    Textures& textures = context()->textures;
    Texture* texture = byPath ? textures.getPath(file) : textures.get(file);
    if (!texture) return;
    texture_ = textures.share(texture);
    setSize(Extent(static_cast<float>(texture->width()), static_cast<float>(texture->height())));
}

void Sprite::setPicture(const std::string& file) {
    load(file, false);
    if (context()) context()->trace.report("texture", {Field::str("node", pathName()), Field::str("file", file)});
}

void Sprite::draw(Canvas& canvas, const Affine& world, float opacity) {
    if (!texture_) return;
    Box source(0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height()));
    // The whole texture is stretched over the current size, so a setSize after loading scales the
    // picture.
    canvas.picture(texture_.get(), source, Box(0, 0, size().width, size().height), world, opacity);
}

}  // namespace engine
