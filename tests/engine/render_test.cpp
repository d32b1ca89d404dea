// Drawing: pictures land where their world transform says, with cascaded opacity, visibility and
// draw order, read back from a real software-rendered frame.
#include <gtest/gtest.h>

#include <functional>

#include "engine/nodes/emitter.h"
#include "engine/nodes/progress_bar.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"
#include "engine/render/renderer.h"
#include "tests/engine/render_fixtures.h"

using namespace engine;
using namespace testing_support;

namespace {

class RenderTest : public DrawingTest {
protected:
    // Draws `scene` into a fresh off-screen renderer of the window's size and keeps the pixels.
    void draw(Node* scene, Node* fadingOut = nullptr, float fade = 0) {
        renderer_ = std::make_unique<Renderer>(context_->view, context_->trace);
        renderer_->drawFrame(scene, fadingOut, fade);
        frame_ = renderer_->frame();
        ASSERT_TRUE(frame_);
    }
    Rgba at(float x, float y) { return designPixel(frame_, context_->view, x, y); }

    std::unique_ptr<Renderer> renderer_;
    ImageView frame_;
};

TEST_F(RenderTest, FrameHasTheWindowsPixelSize) {
    Held<Scene> scene(Scene::make());
    draw(scene.get());
    EXPECT_EQ(frame_.width, 320);
    EXPECT_EQ(frame_.height, 480);
    EXPECT_TRUE(near(at(320, 480), Black));
}

// "halves.png" is 40 x 20, red on its left half; each case places it at (320, 480).
TEST_F(RenderTest, TurnedScaledOrMirroredSpriteLandsWhereItsTransformSays) {
    struct Probe { const char* where; float x, y; Rgba want; };
    struct Case {
        const char* name;
        float rotation, scaleX, scaleY;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        // Spans x 305..335 and y 440..520, its left (red) half on top.
        {"quarter turn clockwise, scaled 2 x 1.5", 90, 2, 1.5f,
         {{"upper middle", 320, 500, Red}, {"upper corner", 307, 517, Red}, {"lower middle", 320, 460, Green},
          {"lower corner", 333, 443, Green}, {"right of it", 340, 480, Black}, {"left of it", 300, 480, Black},
          {"above it", 320, 526, Black}, {"below it", 320, 434, Black}}},
        // Spans x 300..340 and y 470..490, red now on the right.
        {"mirrored", 0, -1, 1,
         {{"right half", 330, 480, Red}, {"left half", 310, 480, Green}, {"above it", 320, 495, Black}}},
        // The red half's far end points up and to the left.
        {"eighth turn clockwise", 45, 1, 1,
         {{"upper left", 308, 492, Red}, {"lower right", 332, 468, Green}, {"upper right", 335, 495, Black}}},
    };
    for (const Case& c : cases) {
        Held<Scene> scene(Scene::make());
        Sprite* sprite = Sprite::make("halves.png");
        sprite->setPosition(320, 480);
        sprite->setScale(c.scaleX, c.scaleY);
        sprite->setRotation(c.rotation);
        scene->add(sprite);
        draw(scene.get());
        for (const Probe& p : c.probes)
            EXPECT_TRUE(near(at(p.x, p.y), p.want)) << c.name << ", " << p.where << ": " << show(at(p.x, p.y));
    }
}

// At one texel per window pixel, each half of "halves.png" covers exactly 20 x 20 pixels, however
// the picture is turned or mirrored: no texel row or column is lost or doubled.
TEST_F(RenderTest, EveryTexelShowsItsShare) {
    struct Case { float rotation, scaleX; };
    for (Case c : {Case{0, 2}, Case{90, 2}, Case{180, 2}, Case{270, 2}, Case{0, -2}, Case{90, -2}}) {
        Held<Scene> scene(Scene::make());
        Sprite* sprite = Sprite::make("halves.png");
        sprite->setPosition(320, 480);
        sprite->setScale(c.scaleX, 2);
        sprite->setRotation(c.rotation);
        scene->add(sprite);
        draw(scene.get());
        int red = 0, green = 0, other = 0;
        for (int y = 0; y < frame_.height; ++y)
            for (int x = 0; x < frame_.width; ++x) {
                Rgba p = pixelAt(frame_, x, y);
                if (near(p, Red)) ++red;
                else if (near(p, Green)) ++green;
                else if (!near(p, Black)) ++other;
            }
        EXPECT_EQ(red, 400) << "rotation " << c.rotation << ", scale x " << c.scaleX;
        EXPECT_EQ(green, 400) << "rotation " << c.rotation << ", scale x " << c.scaleX;
        EXPECT_EQ(other, 0) << "rotation " << c.rotation << ", scale x " << c.scaleX;
    }
}

// Pictures far larger than the frame, or far outside it, cost only the pixels they cover: each is
// clipped before anything is drawn. (Unclipped, these asked for hundreds of gigabytes or crashed.)
TEST_F(RenderTest, HugeOrFarPicturesAreClippedToTheFrame) {
    struct Case {
        const char* name;
        float x, y, scaleX, scaleY, rotation;
        Rgba centre;   // what the frame's centre shows
    };
    const Case cases[] = {
        {"a hundred times its size", 320, 480, 100, 100, 0, Red},
        {"stretched three million times on one axis", 320, 480, 1, 3e6f, 0, Red},
        {"ten million times, mirrored", 320, 480, -1e7f, 1e7f, 0, Red},
        {"ten million times, turned", 320, 480, 1e7f, 1e7f, 30, Red},
        {"flattened to nothing", 320, 480, 1e-30f, 1e-30f, 45, Black},
        {"ten million points off the frame", -1e7f, 480, 1, 1, 0, Black},
        {"a thousand billion billion billion times", 320, 480, 1e30f, 1e30f, 0, Red},
        {"past the float range: not drawn", 320, 480, 1e38f, 1e38f, 0, Black},
    };
    for (const Case& c : cases) {
        Held<Scene> scene(Scene::make());
        Sprite* sprite = Sprite::make("red.png");
        sprite->setPosition(c.x, c.y);
        sprite->setScale(c.scaleX, c.scaleY);
        sprite->setRotation(c.rotation);
        scene->add(sprite);
        Sprite* marker = Sprite::make("green.png");   // drawn after it, so the frame went on
        marker->setPosition(100, 100);
        scene->add(marker);
        draw(scene.get());
        EXPECT_TRUE(near(at(320, 480), c.centre)) << c.name << ": " << show(at(320, 480));
        EXPECT_TRUE(near(at(100, 100), Green)) << c.name;
    }
}

// A host hands its own pixels, with a stride of its own: the frame fills exactly the picture's
// rows and leaves the bytes between them alone.
TEST_F(RenderTest, DrawsIntoPixelsTheCallerOwnsAtItsStride) {
    Held<Scene> scene(Scene::make());
    Sprite* sprite = Sprite::make("halves.png");
    sprite->setPosition(320, 480);
    scene->add(sprite);
    const int width = 320, height = 480;
    const size_t stride = width * 4 + 36;
    std::vector<uint8_t> pixels(stride * height, 0xAB);
    Renderer(context_->view, context_->trace).draw({pixels.data(), width, height, stride}, scene.get());
    ImageView frame{pixels.data(), width, height, stride};
    EXPECT_TRUE(near(designPixel(frame, context_->view, 310, 480), Red));
    EXPECT_TRUE(near(designPixel(frame, context_->view, 330, 480), Green));
    EXPECT_TRUE(near(designPixel(frame, context_->view, 10, 10), Black));
    size_t touched = 0;
    for (int y = 0; y < height; ++y)
        for (size_t i = width * 4; i < stride; ++i) touched += pixels[y * stride + i] != 0xAB;
    EXPECT_EQ(touched, 0u) << "bytes past each row";
}

// A turned picture is drawn as two triangles: their shared edge must neither gap nor blend twice.
TEST_F(RenderTest, TurnedTranslucentPictureHasNoSeam) {
    Held<Scene> scene(Scene::make());
    Sprite* sprite = Sprite::make("white.png");
    sprite->setPosition(320, 480);
    sprite->setScale(4);
    sprite->setRotation(30);
    sprite->setOpacity(128);
    scene->add(sprite);
    draw(scene.get());
    // The diagonal from the bottom-left corner to the top-right one, in window pixels.
    Affine toWorld = sprite->toWorld();
    for (float t = 0.1f; t <= 0.9f; t += 0.01f) {
        Point p = toWorld.apply({40 * t, 40 * t});
        EXPECT_TRUE(near(at(p.x, p.y), {128, 128, 128}, 4)) << "at " << t << ": " << show(at(p.x, p.y));
    }
}

TEST_F(RenderTest, OpacityCascadesDownTheTree) {
    Held<Scene> scene(Scene::make());
    Node* parent = Node::make();
    parent->setOpacity(128);
    Sprite* child = Sprite::make("white.png");
    child->setPosition(100, 100);
    child->setOpacity(128);
    parent->add(child);
    Sprite* alone = Sprite::make("white.png");
    alone->setPosition(300, 100);
    alone->setOpacity(128);
    scene->add(parent);
    scene->add(alone);
    draw(scene.get());
    // 50% of 50% of white over black, and 50% for the sprite whose parent is opaque.
    EXPECT_TRUE(near(at(100, 100), {64, 64, 64}, 4)) << show(at(100, 100));
    EXPECT_TRUE(near(at(300, 100), {128, 128, 128}, 4)) << show(at(300, 100));
}

TEST_F(RenderTest, InvisibleSubtreeIsNotDrawn) {
    Held<Scene> scene(Scene::make());
    Sprite* hidden = Sprite::make("red.png");
    hidden->setPosition(100, 100);
    hidden->setVisible(false);
    Sprite* visibleChild = Sprite::make("green.png");   // visible itself, under a hidden parent
    visibleChild->setPosition(100, 20);
    hidden->add(visibleChild);
    scene->add(hidden);
    draw(scene.get());
    EXPECT_TRUE(near(at(100, 100), Black)) << show(at(100, 100));
    EXPECT_TRUE(near(at(80, 100), Black)) << show(at(80, 100));   // where the child would be
}

// Draw order: what ends up on top where two 40 x 40 pictures overlap.
TEST_F(RenderTest, DrawOrder) {
    struct Case {
        const char* name;
        std::function<void(Node* scene)> build;
        Rgba top;
    };
    auto sprite = [](const char* file, float x, float y) {
        Sprite* s = Sprite::make(file);
        s->setPosition(x, y);
        return s;
    };
    const Case cases[] = {
        {"later sibling on top at equal z",
         [&](Node* scene) { scene->add(sprite("red.png", 200, 200)); scene->add(sprite("green.png", 200, 200)); }, Green},
        {"higher z on top though added first",
         [&](Node* scene) { scene->add(sprite("red.png", 200, 200), 1); scene->add(sprite("green.png", 200, 200), 0); }, Red},
        {"parent over its negative-z child",
         [&](Node* scene) {
             Sprite* parent = sprite("blue.png", 200, 200);
             parent->add(sprite("red.png", 20, 20), -1);
             scene->add(parent);
         }, Blue},
        {"zero-z child over its parent",
         [&](Node* scene) {
             Sprite* parent = sprite("blue.png", 200, 200);
             parent->add(sprite("red.png", 20, 20), 0);
             scene->add(parent);
         }, Red},
        {"global z beats tree order",
         [&](Node* scene) {
             Node* deep = Node::make();
             Sprite* raised = sprite("red.png", 200, 200);
             raised->setGlobalZ(1);
             deep->add(raised);
             scene->add(deep, 0);
             scene->add(sprite("green.png", 200, 200), 5);
         }, Red},
    };
    for (const Case& c : cases) {
        Held<Scene> scene(Scene::make());
        c.build(scene.get());
        draw(scene.get());
        EXPECT_TRUE(near(at(200, 200), c.top)) << c.name << ": " << show(at(200, 200));
    }
}

TEST_F(RenderTest, MissingPictureDrawsAVisibleStandIn) {
    Held<Scene> scene(Scene::make());
    Sprite* sprite = Sprite::make("no-such-picture.png");
    sprite->setPosition(320, 480);
    scene->add(sprite);
    draw(scene.get());
    ASSERT_GT(sprite->size().width, 0);
    int lit = 0;
    for (float dx = -20; dx <= 20; dx += 4)
        for (float dy = -20; dy <= 20; dy += 4)
            if (!near(at(320 + dx, 480 + dy), Black, 40)) ++lit;
    EXPECT_GT(lit, 10) << "the stand-in should be plainly visible";
    EXPECT_EQ(log_->errors().size(), 1u);
}

TEST_F(RenderTest, FadeDrawsTheOldSceneOverTheNew) {
    Held<Scene> incoming(Scene::make()), leaving(Scene::make());
    Sprite* white = Sprite::make("white.png");
    white->setPosition(100, 100);
    incoming->add(white);
    Sprite* red = Sprite::make("red.png");
    red->setPosition(100, 100);
    leaving->add(red);
    draw(incoming.get(), leaving.get(), 0.25f);
    // Red at 75% over white.
    EXPECT_TRUE(near(at(100, 100), {255, 64, 64}, 4)) << show(at(100, 100));
}

TEST_F(RenderTest, ProgressBarShowsTheFilledPart) {
    Held<Scene> scene(Scene::make());
    Held<Sprite> source(Sprite::make("white.png"));
    ProgressBar* bar = ProgressBar::make(source.get());
    bar->setPosition(200, 200);
    bar->setPercent(50);
    scene->add(bar);
    draw(scene.get());
    // The bar is 40 points wide; it fills from the left.
    Box box = bar->bounds();
    float middleY = box.y + box.height / 2;
    EXPECT_TRUE(near(at(box.x + 8, middleY), White)) << show(at(box.x + 8, middleY));
    EXPECT_TRUE(near(at(box.x + 32, middleY), Black)) << show(at(box.x + 32, middleY));
}

TEST_F(RenderTest, ParticlesAreDrawnTintedWhereTheyAre) {
    // Still, big, long-lived particles of a blue tint on a white picture.
    assets_.write("particles/still.plist",
                  R"({"duration": -1, "rate": 30, "life": 10, "speed": 0, "spread": 0, "size": 30,)"
                  R"( "gravityY": 0, "color": [0, 0, 255], "picture": "white.png"})");
    Held<Scene> scene(Scene::make());
    Emitter* emitter = Emitter::make("particles/still.plist");
    emitter->setPosition(400, 300);
    scene->add(emitter);
    emitter->start();
    for (int i = 0; i < 10; ++i) emitter->tick(1.0 / 30);
    ASSERT_GT(emitter->liveParticles(), 0u);
    draw(scene.get());
    Rgba centre = at(400, 300);
    EXPECT_TRUE(centre.b > 200 && centre.r < 40 && centre.g < 40) << show(centre);
    EXPECT_TRUE(near(at(400, 340), Black)) << show(at(400, 340));
}

}  // namespace

// A new screen whose pictures are still decoding leaves the last frame up for as many calls as
// the renderer may hold it, then is drawn (waiting for its pictures). Given time to decode in the
// calls it holds, the renderer decodes them there (from the second on: the first comes in the
// frame that made the screen) and draws the call after.
TEST_F(RenderTest, ANewScreenStillDecodingKeepsTheLastFrameUpForAFewCalls) {
    struct Case {
        const char* what;
        double decodeSeconds;
        int heldCalls;
        const char* picture;   // one of its own: a sprite of the case before still holds its picture
        Rgba colour;
    };
    const Case cases[] = {
        {"no time to decode: held for every call it may be", 0, 3, "green.png", Green},
        {"time to decode: held until the second call has decoded them", 1, 2, "blue.png", Blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Renderer renderer(context_->view, context_->trace);
        renderer.holdNewScreens(3, c.decodeSeconds);
        renderer.resize(320, 480);
        const ImageView frame = renderer.frame();
        Held<Scene> first(Scene::make());
        first->add(Sprite::make("red.png"));
        EXPECT_EQ(renderer.drawChanges(frame, true, first.get()), Renderer::Drawn::Whole);
        context_->textures.clear();   // the next screen's pictures wait for the next frame to decode
        Held<Scene> next(Scene::make());
        Sprite* shown = Sprite::make(c.picture);
        shown->setPosition(320, 480);
        next->add(shown);
        for (int call = 0; call < c.heldCalls; ++call)
            EXPECT_EQ(renderer.drawChanges(frame, true, next.get()), Renderer::Drawn::Unchanged) << "call " << call;
        EXPECT_TRUE(near(designPixel(frame, context_->view, 320, 480), Black)) << "the last frame is still up";
        EXPECT_EQ(shown->texture()->ready(), c.decodeSeconds > 0);
        EXPECT_NE(renderer.drawChanges(frame, true, next.get()), Renderer::Drawn::Unchanged);
        EXPECT_TRUE(near(designPixel(frame, context_->view, 320, 480), c.colour));
    }
}
