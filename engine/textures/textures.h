#pragma once
// The texture cache: pictures decoded on first use by file name, shared until the cache is cleared.
// A picture that cannot be found or decoded gives a visible stand-in texture, reported once. A
// layout's pictures are decoded together, on a few threads, as it loads (preload).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/textures/png_reader.h"

namespace engine {

class Files;
class Trace;
class WorkerPool;

// A picture in the engine's own memory: RGBA pixels, rows top first.
class Texture {
public:
    ~Texture();
    int width() const { return pixels_.width; }
    int height() const { return pixels_.height; }
    ImageView pixels() const { return pixels_.view(); }
    const std::string& file() const { return file_; }
    bool standIn() const { return standIn_; }
    void* rendererData = nullptr;                          // owned by whichever canvas made it
    void (*freeRendererData)(void*) = nullptr;
private:
    friend class Textures;
    std::string file_;
    png::Pixels pixels_;
    bool standIn_ = false;
};

class Textures {
public:
    Textures(Files& files, Trace& trace);
    ~Textures();
    Texture* get(const std::string& file);                 // through the asset search
    Texture* getPath(const std::string& fullPath);         // an absolute path (the photo)
    // Decodes the pictures of `files` not cached yet on worker threads, so a screen's pictures cost
    // about what its largest few do. A file that cannot be found or decoded is left for get() to
    // report where it is used.
    void preload(const std::vector<std::string>& files);
    void clear();                                          // textures in use stay alive in their sprites
    size_t count() const { return cache_.size(); }
    // Textures outlive a clear while sprites still show them: sprites hold a shared pointer.
    std::shared_ptr<Texture> share(Texture* texture);

private:
    Texture* load(const std::string& key, const std::string& path);
    Texture* keep(const std::string& key, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> standIn(const std::string& key, const std::string& problem);   // reported once a key
    Files& files_;
    Trace& trace_;
    std::map<std::string, std::shared_ptr<Texture>> cache_;
    std::set<std::string> reported_;
    std::unique_ptr<WorkerPool> pool_;   // batch decoders, started by the first preload
};

}  // namespace engine
