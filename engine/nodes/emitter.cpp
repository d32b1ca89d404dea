/*
 * Simulates and draws particles whose settings come from a JSON file. make reads the file once
 * into settings_ and turns ticking on; from then on tick moves the live particles, drops expired
 * ones and emits new ones, and draw paints what particles_ holds. Stopping ends only the emission,
 * so tick goes on ageing what is alive. Positions stay in world space: emit converts into it and
 * draw converts back out.
 */
#include "engine/nodes/emitter.h"

#include <jansson.h>

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/files/files.h"
#include "engine/render/renderer.h"
#include "engine/textures/textures.h"
#include "engine/trace/trace.h"

namespace engine {

namespace {

const char* const DotPicture = "particles/dot.png";  // the generated soft dot
constexpr double TimeSlack = 1e-9;  // sums of frame steps land a hair either side of a duration

// Same file and same run seed, same sequence: runs and tests repeat exactly.
unsigned seedFor(Random& random, const std::string& file) {
    const auto h = static_cast<unsigned>(random.derive(file));
    return h ? h : 1;   // the xorshift stays at zero once there
}

float number(json_t* object, const char* key, float fallback) {
    json_t* value = json_object_get(object, key);
    return json_is_number(value) ? static_cast<float>(json_number_value(value)) : fallback;
}

}  // namespace

Emitter::Emitter() = default;

Emitter* Emitter::make(const std::string& file) {
    NodeContext& context = nodeContext();
    auto* emitter = new Emitter();
    emitter->releaseLater();
    emitter->file_ = file;
    emitter->seed_ = seedFor(context.random, file);
    Bytes bytes;
    std::string why;
    const Files::Read read = context.files.read(file, bytes, why, MaxDocumentBytes);
    if (read != Files::Read::Done) why = read == Files::Read::Missing ? "cannot be read" : "cannot be read (" + why + ")";
    if (read != Files::Read::Done || !emitter->readSettings(std::string(bytes.begin(), bytes.end()), why)) {
        context.trace.error("particles: " + file + " " + why + "; the emitter shows nothing");
        // The default settings would emit 20 particles a second without end, so a failed read must
        // zero both. With duration 0 the first tick gets a span of 0 and clears active_.
        emitter->settings_.rate = 0;
        emitter->settings_.duration = 0;
    }
    emitter->setTicking(true);
    emitter->start();  // a new emitter plays at once; screens stop the ones they keep for later
    return emitter;
}

bool Emitter::readSettings(const std::string& text, std::string& why) {
    json_error_t error;
    json_t* root = json_loads(text.c_str(), 0, &error);
    if (!json_is_object(root)) {
        why = std::string("is not a particle file (") + error.text + ")";
        json_decref(root);
        return false;
    }
    Settings s;
    s.duration = number(root, "duration", static_cast<float>(s.duration));
    s.rate = std::max(0.0f, number(root, "rate", s.rate));
    s.life = std::max(0.0f, number(root, "life", s.life));
    s.speed = number(root, "speed", s.speed);
    s.angle = number(root, "angle", s.angle);
    s.spread = number(root, "spread", s.spread);
    s.size = std::max(0.0f, number(root, "size", s.size));
    s.gravityY = number(root, "gravityY", s.gravityY);
    json_t* color = json_object_get(root, "color");
    if (json_is_array(color) && json_array_size(color) == 3) {
        // Clamped before the cast, because a double far outside 0..255 has no defined conversion
        // to uint8_t: 300 gives 255 and -5 gives 0. An entry that is not a number counts as 255.
        auto channel = [&](size_t i) {
            json_t* c = json_array_get(color, i);
            double v = json_is_number(c) ? json_number_value(c) : 255;
            return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0));
        };
        s.r = channel(0);
        s.g = channel(1);
        s.b = channel(2);
    }
    json_t* picture = json_object_get(root, "picture");
    if (json_is_string(picture)) s.picture = json_string_value(picture);
    json_decref(root);
    settings_ = s;
    return true;
}

// Live particles stay and seed_ runs on, so a second start continues the random sequence instead
// of replaying it.
void Emitter::start() {
    active_ = true;
    elapsed_ = 0;
    owed_ = 0;
}

void Emitter::stop() { active_ = false; }

void Emitter::restart() {
    particles_.clear();
    start();
}

float Emitter::random() {
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    // The low 24 bits over 2^24 fit a float exactly, so the result can be 0 but stays below 1.
    return (seed_ & 0xffffff) / float(0x1000000);
}

void Emitter::emit() {
    // Angle 90 with spread 360 covers -90 to about 270 degrees.
    const float degrees = settings_.angle + (random() - 0.5f) * settings_.spread;
    const float radians = degrees * 3.14159265f / 180;
    // Particles live in world space, so a moving emitter leaves a trail behind it.
    const Affine world = toWorld();
    const Point direction(std::cos(radians), std::sin(radians));
    const Point origin = world.apply(Point(0, 0));
    Particle p;
    p.pos = origin;
    // Subtracting the origin cancels the translation but keeps rotation and scale: at scale 2 a
    // speed of 80 becomes 160 world units per second.
    p.velocity = (world.apply(direction) - origin) * settings_.speed;
    p.life = settings_.life * (0.75f + 0.5f * random());
    p.age = 0;
    p.size = settings_.size;
    particles_.push_back(p);
}

void Emitter::tick(double dt) {
    for (auto& p : particles_) {
        p.age += static_cast<float>(dt);
        p.velocity.y -= settings_.gravityY * static_cast<float>(dt);
        p.pos = p.pos + p.velocity * static_cast<float>(dt);
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());
    if (!active_) return;
    // A burst emits only for its duration, then falls quiet on its own.
    double span = dt;
    // With duration 0.5, elapsed_ 0.375 and dt 0.25, only 0.125 of this step counts towards
    // emission.
    if (settings_.duration >= 0) span = std::min(dt, std::max(0.0, settings_.duration - elapsed_));
    elapsed_ += dt;
    owed_ += settings_.rate * span;
    // The fraction carries over: rate 20 with a span of 0.125 owes 2.5, emits two and keeps 0.5.
    // New particles come after the movement loop, so they first move on the next tick.
    for (; owed_ >= 1; owed_ -= 1) emit();
    // Ten steps of 0.1 add up to 0.9999999999999999, so without the slack a duration of 1 would
    // stay active for one more tick.
    if (settings_.duration >= 0 && elapsed_ >= settings_.duration - TimeSlack) active_ = false;
}

void Emitter::draw(Canvas& canvas, const Affine& world, float opacity) {
    if (particles_.empty()) return;
    if (!texture_) {
        auto& textures = context()->textures;   // an emitter is only made in a context
        texture_ = textures.share(textures.get(settings_.picture.empty() ? DotPicture : settings_.picture));
        if (!texture_) return;
    }
    const Affine back = world.inverse();  // particles are kept in world space
    const Box src(0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height()));
    for (const auto& p : particles_) {
        // Falls in a straight line from 1 to 0: age 0.25 of life 1 gives 0.75. The test keeps a
        // zero life out of the division.
        const float fade = p.life > 0 ? 1 - p.age / p.life : 0;
        const float half = p.size / 2;
        const Point at = back.apply(p.pos);
        canvas.picture(texture_.get(), src, Box(at.x - half, at.y - half, p.size, p.size), world,
                       opacity * fade, settings_.r, settings_.g, settings_.b);
    }
}

}  // namespace engine
