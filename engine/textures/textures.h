#pragma once
// The texture cache: pictures by file name, shared until the cache is cleared, and kept once while
// any sprite still shows them (a screen's set-up clears the cache while the last screen still
// holds its pictures: a picture both show is not read twice). A picture that cannot be found or
// whose file is broken gives a visible stand-in texture, reported once.
//
// Opening a picture reads its file and checks its structure on the calling thread, so the
// texture's size and any error are known at once; its pixels are decoded on a few helper threads
// in the background, and whoever needs them first waits for that one picture (see decoding.h).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/files/files.h"
#include "engine/textures/png_reader.h"

namespace engine {

class Decoding;
class DecodeFailures;
class Trace;
class WorkerPool;

// A picture in the engine's own memory: RGBA pixels, rows top first. Always held by shared
// pointers, so whoever keeps something made from it (a renderer) can tell when it is gone.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    ~Texture();
    int width() const { return width_; }
    int height() const { return height_; }
    // Waits for the picture's decode, or decodes it on the calling thread if no helper has begun
    // it: call it only where the pixels are needed (any thread).
    ImageView pixels() const;
    bool ready() const;   // the pixels are decoded: pixels() will not wait
    // Decodes the pixels on the calling thread if no thread has begun them; else returns false at once.
    bool decodeUnlessBegun() const;
    const std::string& file() const { return file_; }
    bool standIn() const;                                  // waits as pixels() does
private:
    friend class Textures;
    std::string file_;
    int width_ = 0, height_ = 0;
    png::Pixels pixels_;                                   // a stand-in's own
    std::shared_ptr<const png::Pixels> adopted_;           // pixels made elsewhere (adopt)
    std::shared_ptr<Decoding> decoding_;                   // the pixels of a picture that opened
    bool standIn_ = false;
};

class Textures {
public:
    Textures(Files& files, Trace& trace);
    ~Textures();
    Texture* get(const std::string& file);                 // through the asset search
    // An absolute path (the photo): read afresh each time (unless its pixels were handed over, see
    // adopt) and shared with nothing else by name, so it is kept only while something shows it
    // (the cache gives it up at the next poll).
    Texture* getPath(const std::string& fullPath);
    // Pixels already in memory kept as the texture of `key`, as a file's would be: the photo just
    // written is shown from the very pixels in its file, with nothing read back. getPath(key)
    // gives it while it is cached; the pixels must not change from then on.
    void adopt(const std::string& key, std::shared_ptr<const png::Pixels> pixels);
    // Opens the pictures of `files` not cached yet, so their decoding starts at once. A file that
    // cannot be found or opened is left for get() to report where it is used.
    void preload(const std::vector<std::string>& files);
    // A new screen's set-up empties the cache; textures in use stay alive in their sprites. The
    // pictures opened from then on wait for the next poll to start decoding: the screen they
    // replace holds its own pictures until then, and the two need not be in memory at once.
    void clear();
    size_t count() const { return cache_.size(); }
    // Gives back the pictures no sprite shows (opened ahead, or left by an earlier screen); a
    // later get() reads them again. The number given back.
    size_t trim();
    // Textures outlive a clear while sprites still show them: sprites hold a shared pointer.
    std::shared_ptr<Texture> share(Texture* texture);
    // On the engine thread, every frame once its scene change is done: reports the pictures found
    // broken while decoding, starts decoding the pictures that waited, and gives back the pictures
    // read by path that nothing shows any more.
    void poll();
    // Waits until every cached picture is decoded, decoding here those no helper has begun.
    void finishAll();

private:
    Texture* keep(const std::string& key, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> live(const std::string& key);  // a texture some sprite still holds
    // Null when the file cannot be opened and `report` is false; else a stand-in, reported once.
    std::shared_ptr<Texture> open(const std::string& key, Files::Opened opened, bool report);
    std::shared_ptr<Texture> standIn(const std::string& key, const std::string& problem);
    void startDecoding(std::weak_ptr<Decoding> decoding);
    void report(const std::string& key, const std::string& problem);   // once a key
    Files& files_;
    Trace& trace_;
    std::map<std::string, std::shared_ptr<Texture>> cache_;
    std::map<std::string, std::weak_ptr<Texture>> shown_;   // every asset texture made, while it lives
    std::set<std::string> byPath_;                          // keys of cache_ read by path
    std::set<std::string> reported_;
    std::shared_ptr<DecodeFailures> failures_;
    bool holding_ = false;                                  // decodes wait for the next poll
    std::vector<std::weak_ptr<Decoding>> waiting_;
    std::unique_ptr<WorkerPool> pool_;   // the decoders, started by the first picture; ends first
};

}  // namespace engine
