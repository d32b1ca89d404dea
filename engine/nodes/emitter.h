#pragma once
// A particle system read from a particle file ("particles/click.plist"; JSON, see assets/README.md).
// A file with a finite duration is a one-shot burst; duration -1 is a continuous emitter.
#include <memory>
#include <string>
#include <vector>

#include "engine/nodes/node.h"

namespace engine {

class Texture;

class Emitter : public Node {
public:
    static Emitter* make(const std::string& file);
    void start();      // (re)start emitting from now
    void stop();       // stop emitting; live particles fade out
    void restart();    // clear live particles and start again
    bool active() const { return active_; }
    size_t liveParticles() const { return particles_.size(); }
    const std::string& file() const { return file_; }
    const char* kind() const override { return "particles"; }
    void tick(double dt) override;
    void draw(Canvas& canvas, const Affine& world, float opacity) override;

protected:
    Emitter();

private:
    struct Particle { Point pos, velocity; float life, age, size; };
    struct Settings {
        double duration = -1;          // seconds; -1 emits until stopped
        float rate = 20;               // particles per second
        float life = 1, speed = 80, spread = 360, angle = 90, size = 12, gravityY = 0;
        uint8_t r = 255, g = 255, b = 255;
        std::string picture;           // optional; a soft dot when empty
    };
    std::string file_;
    Settings settings_;
    std::vector<Particle> particles_;
    bool active_ = false;
    double elapsed_ = 0, owed_ = 0;
    unsigned seed_ = 1;                // deterministic per emitter
    std::shared_ptr<Texture> texture_;  // shared so a cache clear cannot pull it away mid-scene
    bool readSettings(const std::string& text, std::string& why);
    void emit();
    float random();                    // 0..1 from this emitter's own sequence
};

}  // namespace engine
