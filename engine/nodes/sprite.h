#pragma once
// A node showing one picture, looked up by file name through the texture cache.
#include <memory>
#include <string>

#include "engine/nodes/node.h"

namespace engine {

class Texture;

class Sprite : public Node {
public:
    static Sprite* make(const std::string& file);  // anchor (0.5, 0.5); size from the picture
    static Sprite* makeFromPath(const std::string& fullPath);  // a file outside the asset roots
    // A picture set by code: reported to the trace as a texture event; the size follows the picture.
    void setPicture(const std::string& file);
    // A picture set by a layout timeline's track: the same change, but not reported to the trace.
    void setPictureQuietly(const std::string& file) { load(file, false); }
    const std::string& picture() const { return file_; }
    Texture* texture() const { return texture_.get(); }
    const char* kind() const override { return "sprite"; }
    void draw(Canvas& canvas, const Affine& world, float opacity) override;

protected:
    Sprite();
    void load(const std::string& file, bool byPath);

private:
    std::string file_;
    std::shared_ptr<Texture> texture_;  // shared with the cache, so a cache clear keeps it alive
};

}  // namespace engine
