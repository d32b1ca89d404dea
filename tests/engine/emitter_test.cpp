// Particle emitters read from particle files: bursts, continuous emitters, start, stop, restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/nodes/emitter.h"
#include "engine/nodes/scene.h"
#include "engine/render/renderer.h"
#include "tests/engine/render_fixtures.h"
#include "tests/engine/service_fixtures.h"

using namespace engine;
using testing_support::EventLog;
using testing_support::TempFolder;

namespace {

// Records what a node draws; beside the real renderer, for counting pictures.
struct RecordingCanvas : Canvas {
    std::vector<Box> boxes;
    std::vector<Texture*> textures;
    // Stores the destination box as passed, without applying the transform, and ignores source,
    // opacity and tint. Both lists grow together, so one index finds the box and the texture of
    // the same call.
    void picture(Texture* texture, const Box&, const Box& dst, const Affine&, float, uint8_t, uint8_t,
                 uint8_t) override {
        boxes.push_back(dst);
        textures.push_back(texture);
    }
};

// Gives each test its own asset folder, engine context and running scene. Emitters go into the
// layer through place(), time advances only through frames(), and drawn() counts pictures without
// changing the frame count.
class EmitterTest : public ::testing::Test {
protected:
    // Building the options also writes the particle files and pictures, so they are on disk before
    // the context that reads them exists.
    EmitterTest() : ctx_(options(assets_)), log_(ctx_.trace) {
        scene_ = Scene::make();
        layer_ = Layer::make();
        scene_->add(layer_);
        ctx_.stage.runFirst(scene_);
    }

    // Static because it runs while the context is still being initialised; it touches nothing but
    // the folder passed in, which is already built by then.
    static Options options(const TempFolder& assets) {
        const std::pair<const char*, const char*> files[] = {
            {"burst.plist", R"({"duration": 0.5, "rate": 60, "life": 0.3, "speed": 100, "size": 8})"},
            {"steady.plist", R"({"duration": -1, "rate": 30, "life": 1, "speed": 50, "color": [255, 0, 0]})"},
            {"broken.plist", R"({"duration": 0.5, "rate": )"},
            {"sparks.plist", R"({"duration": -1, "rate": 30, "picture": "spark.png"})"},
        };
        for (auto& [name, text] : files) assets.write(std::string("particles/") + name, text);
        testing_support::writeSolidPng(assets.file("particles/dot.png"), 16, 16, {255, 255, 255});
        testing_support::writeSolidPng(assets.file("spark.png"), 8, 8, {255, 255, 0});
        Options o;
        o.assetRoots = {assets.path()};
        o.silentErrors = true;
        return o;
    }

    // The layer holds the emitter from here on, so the returned pointer stays usable across frames
    // without a Held.
    Emitter* place(const std::string& file) {
        Emitter* e = Emitter::make(file);
        e->setPosition(320, 480);
        layer_->add(e, 6);
        return e;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) ctx_.stage.frame();
    }
    // Draws straight into a fresh canvas, so the count covers this emitter alone and nothing from
    // earlier calls or other nodes.
    size_t drawn(Emitter* e) {
        RecordingCanvas canvas;
        e->draw(canvas, e->toWorld(), 1);
        return canvas.boxes.size();
    }

    // Declaration order matters: the folder must exist before the context, and the context before
    // the log that is attached to its trace. Destruction runs the other way round, so the log goes
    // first and the folder last.
    TempFolder assets_;
    Context ctx_;
    EventLog log_;
    Scene* scene_ = nullptr;
    Layer* layer_ = nullptr;
};

// Frames last 1/30 s, so the 0.5 s duration ends on frame 15: the emitter is still active after 14
// frames and quiet after one more.
TEST_F(EmitterTest, BurstFallsQuietAfterItsDurationAndItsParticlesDieOut) {
    Emitter* burst = place("particles/burst.plist");
    EXPECT_TRUE(burst->active());          // a new emitter plays at once
    frames(14);                            // 0.47 s
    EXPECT_TRUE(burst->active());
    EXPECT_GT(burst->liveParticles(), 0u);
    EXPECT_EQ(drawn(burst), burst->liveParticles());
    frames(1);                             // 0.5 s: the burst is over
    EXPECT_FALSE(burst->active());
    // 12 frames are 0.4 s, against a life of 0.3 s in the file.
    frames(12);                            // longer than the longest life
    EXPECT_EQ(burst->liveParticles(), 0u);
    EXPECT_EQ(drawn(burst), 0u);

    burst->restart();                      // what a tap does with the click burst
    // 5 frames are about 0.17 s, well inside the 0.5 s duration, so the restarted burst must still
    // be playing.
    frames(5);
    EXPECT_TRUE(burst->active());
    EXPECT_GT(burst->liveParticles(), 0u);
}

// A duration of -1 in the file means no end, so only stop() makes this emitter inactive.
TEST_F(EmitterTest, ContinuousEmitterRunsUntilStopped) {
    Emitter* steady = place("particles/steady.plist");
    frames(300);                           // 10 s
    EXPECT_TRUE(steady->active());
    // 30 per second living about a second each: roughly thirty alive at any time.
    EXPECT_GT(steady->liveParticles(), 20u);
    EXPECT_LT(steady->liveParticles(), 40u);

    steady->stop();
    EXPECT_FALSE(steady->active());
    const size_t before = steady->liveParticles();
    frames(1);
    EXPECT_LE(steady->liveParticles(), before);  // nothing new, the live ones fade
    // Two seconds, twice the life in the file, so even particles born just before the stop are
    // gone.
    frames(60);
    EXPECT_EQ(steady->liveParticles(), 0u);

    steady->start();
    // At 30 particles a second and 30 frames a second, three frames are enough for new ones to
    // appear.
    frames(3);
    EXPECT_GT(steady->liveParticles(), 0u);
    steady->restart();
    // Checked before another frame runs, since the next frames would bring new particles.
    EXPECT_EQ(steady->liveParticles(), 0u);  // restart clears what was live
}

TEST_F(EmitterTest, NothingMovesWhileTheEmitterIsOffStage) {
    // Without an owner the emitter would be released at the end of the first frame, because no
    // parent holds it.
    Held<Emitter> loose(Emitter::make("particles/steady.plist"));
    frames(30);
    EXPECT_EQ(loose->liveParticles(), 0u);
}

// Both emitters start at the same place on the same frame, so any difference in their boxes would
// come from the particles themselves.
TEST_F(EmitterTest, SameFileGivesTheSameParticles) {
    Emitter* a = place("particles/steady.plist");
    Emitter* b = place("particles/steady.plist");
    frames(45);
    RecordingCanvas ca, cb;
    a->draw(ca, a->toWorld(), 1);
    b->draw(cb, b->toWorld(), 1);
    // Must stop the test on a mismatch, because the loop indexes both lists by the size of the
    // first.
    ASSERT_EQ(ca.boxes.size(), cb.boxes.size());
    for (size_t i = 0; i < ca.boxes.size(); ++i) {
        EXPECT_FLOAT_EQ(ca.boxes[i].x, cb.boxes[i].x) << i;
        EXPECT_FLOAT_EQ(ca.boxes[i].y, cb.boxes[i].y) << i;
    }
}

TEST_F(EmitterTest, DrawsOnePictureForEachParticleWithTheFilesPictureOrTheDot) {
    struct Case { const char* file; const char* picture; };
    // The steady file names no picture and gets the dot; the sparks file names one, which is found
    // at the asset root and not beside the particle file.
    const Case cases[] = {{"particles/steady.plist", "particles/dot.png"}, {"particles/sparks.plist", "spark.png"}};
    for (const Case& c : cases) {
        Emitter* e = place(c.file);
        frames(10);
        RecordingCanvas canvas;
        e->draw(canvas, e->toWorld(), 1);
        ASSERT_EQ(canvas.boxes.size(), e->liveParticles()) << c.file;
        // Guards the reads of the first texture below, which would be out of range if nothing had
        // been drawn.
        ASSERT_FALSE(canvas.textures.empty()) << c.file;
        EXPECT_EQ(canvas.textures[0]->file(), c.picture) << c.file;
        EXPECT_FALSE(canvas.textures[0]->standIn()) << c.file;
    }
    EXPECT_TRUE(log_.errors().empty());
}

TEST_F(EmitterTest, MissingOrBrokenFileGivesOneErrorAndAnEmitterThatShowsNothing) {
    // One past the size cap, checked before a byte is read.
    assets_.writeSparse("particles/huge.plist", engine::MaxDocumentBytes + 1, R"({"duration": )");
    const std::pair<const char*, const char*> cases[] = {
        {"particles/none.plist", "cannot be read"},
        {"particles/broken.plist", "not a particle file"},
        {"particles/huge.plist", "over the limit of 16 MB"},
    };
    for (auto [file, problem] : cases) {
        // Drops the errors of the previous case, so the count below belongs to this file alone.
        log_.clear();
        Emitter* e = place(file);
        // Restarting and then running 30 frames shows that the failure is reported once and not
        // again on each restart or frame.
        e->restart();
        frames(30);
        EXPECT_EQ(e->liveParticles(), 0u) << file;
        EXPECT_EQ(drawn(e), 0u) << file;
        const auto errors = log_.errors();
        // Stops the test unless there is exactly one error, which also makes reading the first
        // entry below valid.
        ASSERT_EQ(errors.size(), 1u) << file;
        EXPECT_NE(errors[0].find(file), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(problem), std::string::npos) << errors[0];
    }
}

}  // namespace
