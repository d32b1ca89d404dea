// Screen capture: the running scene written as a PNG of the window's size in the background, its
// result reported a fixed number of frames later, failure reported when the folder cannot be
// written, the photo shown from the pixels written.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"
#include "engine/render/capture.h"
#include "engine/render/renderer.h"
#include "tests/engine/render_fixtures.h"
#include "tests/support/small_disk.h"

using namespace engine;
using namespace testing_support;

namespace {

struct Completion {
    int calls = 0;
    bool ok = false;
    std::string path;
};

class CaptureTest : public DrawingTest {
protected:
    // A running scene showing "red.png" at (100, 800) and "green.png" at (500, 200).
    void runScene() {
        Scene* scene = Scene::make();
        Sprite* red = Sprite::make("red.png");
        red->setPosition(100, 800);
        scene->add(red);
        Sprite* green = Sprite::make("green.png");
        green->setPosition(500, 200);
        scene->add(green);
        context_->stage.runFirst(scene);
    }
    // The frames from a capture to its report.
    long reportFrames() const { return std::lround(CaptureReportSeconds / context_->stage.interval()); }
    void untilReported() {
        for (long i = 0; i < reportFrames(); ++i) context_->stage.frame();
    }
    // A photo that takes a while to deflate: noise over the whole frame.
    void addNoise() {
        std::mt19937 random(15);
        writePng(assets_.file("noise.png"), 320, 480, [&random](int, int) {
            uint32_t h = random();
            return Rgba{int(h >> 24), int((h >> 16) & 255), int((h >> 8) & 255)};
        });
        Sprite* noise = Sprite::make("noise.png");
        noise->setPosition(320, 480);
        noise->setScale(2);
        context_->stage.running()->add(noise);
    }
    // The pixels of the file at `path`, and those a texture shows, rows top first.
    static std::vector<uint8_t> fileRows(const std::string& path) {
        SDL_Surface* file = IMG_Load(path.c_str());
        EXPECT_TRUE(file) << IMG_GetError();
        SDL_Surface* rgba = file ? SDL_ConvertSurfaceFormat(file, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        std::vector<uint8_t> rows;
        for (int y = 0; rgba && y < rgba->h; ++y) {
            auto* row = static_cast<uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch);
            rows.insert(rows.end(), row, row + size_t(rgba->w) * 4);
        }
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(file);
        return rows;
    }
    static std::vector<uint8_t> shownRows(const Texture* texture) {
        const ImageView pixels = texture->pixels();
        std::vector<uint8_t> rows;
        for (int y = 0; y < pixels.height; ++y) rows.insert(rows.end(), pixels.row(y), pixels.row(y) + size_t(pixels.width) * 4);
        return rows;
    }
    std::function<void(bool, const std::string&)> recordInto(Completion& done) {
        return [&done](bool ok, const std::string& path) {
            ++done.calls;
            done.ok = ok;
            done.path = path;
        };
    }
};

TEST_F(CaptureTest, WritesAPngOfTheWindowsSizeShowingTheScene) {
    runScene();
    Completion done;
    captureFrame("GalleryImageName.png", recordInto(done));
    std::string path = context_->files.writableDir() + "GalleryImageName.png";

    // Reported a fixed number of frames later, however soon the write ends: the trace is the same
    // on every machine.
    for (long frame = 1; frame < reportFrames(); ++frame) {
        context_->stage.frame();
        ASSERT_EQ(done.calls, 0) << "frame " << frame;
        ASSERT_TRUE(log_->named("capture").empty()) << "frame " << frame;
    }
    context_->stage.frame();
    EXPECT_EQ(done.calls, 1);
    EXPECT_TRUE(done.ok);
    EXPECT_EQ(done.path, path);
    auto captures = log_->named("capture");
    ASSERT_EQ(captures.size(), 1u);
    EXPECT_TRUE(captures[0].find("ok")->flag);
    EXPECT_EQ(captures[0].text("file"), path);
    context_->stage.frame();
    EXPECT_EQ(done.calls, 1);

    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_TRUE(shot) << IMG_GetError();
    EXPECT_EQ(shot->w, 320);
    EXPECT_EQ(shot->h, 480);
    EXPECT_TRUE(near(designPixel(shot, context_->view, 100, 800), Red)) << show(designPixel(shot, context_->view, 100, 800));
    EXPECT_TRUE(near(designPixel(shot, context_->view, 500, 200), Green));
    EXPECT_TRUE(near(designPixel(shot, context_->view, 320, 480), Black));
    SDL_FreeSurface(shot);
}

// The photo's texture is the pixels written, not the file read back, and they are the file's
// pixels byte for byte. A photo still shown keeps its pixels while the next one is drawn.
TEST_F(CaptureTest, ThePhotoShownIsThePixelsOfItsFile) {
    runScene();
    addNoise();
    Renderer renderer(context_->view, context_->trace);   // the surface's, from photo to photo
    context_->setRenderer(&renderer);
    const std::string path = context_->files.writableDir() + "GalleryImageName.png";
    captureFrame("GalleryImageName.png", nullptr);
    untilReported();
    std::shared_ptr<Texture> first = context_->textures.share(context_->textures.getPath(path));
    ASSERT_TRUE(first);
    const std::vector<uint8_t> firstFile = fileRows(path);
    ASSERT_EQ(firstFile.size(), size_t(320) * 480 * 4);
    EXPECT_TRUE(shownRows(first.get()) == firstFile) << "the photo shown differs from its file";
    EXPECT_TRUE(log_->errors().empty());

    // Still shown (the sprite's texture), while the scene changes and another photo is taken.
    context_->stage.running()->removeAllChildren();
    captureFrame("GalleryImageName.png", nullptr);
    untilReported();
    EXPECT_TRUE(shownRows(first.get()) == firstFile) << "the next photo was drawn over the one shown";
    Texture* second = context_->textures.getPath(path);
    EXPECT_NE(second, first.get());
    EXPECT_TRUE(shownRows(second) == fileRows(path));
    EXPECT_NE(fileRows(path), firstFile);
    context_->setRenderer(nullptr);
}

// Two photos of one file asked for in the same frame: each is written whole in turn, so the file
// ends as the second, whatever the threads do, and both are reported in the order taken.
TEST_F(CaptureTest, TwoPhotosAtOnceAreWrittenOneAfterTheOther) {
    runScene();
    addNoise();
    const std::string path = context_->files.writableDir() + "GalleryImageName.png";
    std::vector<int> order;
    captureFrame("GalleryImageName.png", [&](bool ok, const std::string&) { order.push_back(ok ? 1 : -1); });
    context_->stage.running()->removeAllChildren();
    captureFrame("GalleryImageName.png", [&](bool ok, const std::string&) { order.push_back(ok ? 2 : -2); });
    untilReported();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_TRUE(log_->errors().empty());
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    const std::vector<uint8_t> file = fileRows(path);
    EXPECT_EQ(file.size(), size_t(320) * 480 * 4);
    EXPECT_TRUE(file == shownRows(context_->textures.getPath(path))) << "the file is not the second photo";
}

// The game ends while a photo is being written: the end waits for the write, so the file is there
// whole (or, had it failed, the one before), with nothing half written beside it, and the
// completion of a game that has gone never runs.
TEST_F(CaptureTest, EndingTheGameDuringAWriteLeavesTheFileWhole) {
    runScene();
    addNoise();
    Completion done;
    captureFrame("GalleryImageName.png", recordInto(done));
    const std::string path = context_->files.writableDir() + "GalleryImageName.png";
    dropContext();
    EXPECT_EQ(done.calls, 0);
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_TRUE(shot) << IMG_GetError();
    EXPECT_EQ(shot->w, 320);
    EXPECT_EQ(shot->h, 480);
    SDL_FreeSurface(shot);
    makeContext();
}

// Whatever renderer the driver attached (none, one of the window's size, one of another size), the
// photo has the window's pixel size and shows the scene.
TEST_F(CaptureTest, PhotoSizeDoesNotDependOnTheAttachedRenderer) {
    runScene();
    Renderer sameSize(context_->view, context_->trace), otherSize(context_->view, context_->trace);
    otherSize.resize(100, 100);
    for (Renderer* attached : {static_cast<Renderer*>(nullptr), &sameSize, &otherSize}) {
        context_->setRenderer(attached);
        captureFrame("shot.png", nullptr);
        untilReported();
        SDL_Surface* shot = IMG_Load((context_->files.writableDir() + "shot.png").c_str());
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->w, 320);
        EXPECT_EQ(shot->h, 480);
        EXPECT_TRUE(near(designPixel(shot, context_->view, 100, 800), Red));
        SDL_FreeSurface(shot);
    }
    context_->setRenderer(nullptr);
}

TEST_F(CaptureTest, AnotherPhotoReplacesTheFile) {
    runScene();
    captureFrame("shot.png", nullptr);
    untilReported();
    std::string path = context_->files.writableDir() + "shot.png";
    std::ifstream first(path, std::ios::binary);
    std::vector<char> before((std::istreambuf_iterator<char>(first)), std::istreambuf_iterator<char>());
    context_->stage.running()->removeAllChildren();
    context_->stage.frame();
    captureFrame("shot.png", nullptr);
    untilReported();
    std::ifstream second(path, std::ios::binary);
    std::vector<char> after((std::istreambuf_iterator<char>(second)), std::istreambuf_iterator<char>());
    EXPECT_NE(before, after);
    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_TRUE(shot);
    EXPECT_TRUE(near(designPixel(shot, context_->view, 100, 800), Black));
    SDL_FreeSurface(shot);
}

TEST_F(CaptureTest, UnwritableFolderReportsFailure) {
    runScene();
    // A plain file where the folder should be: no one, not even root, can write inside it.
    std::string blocked = writable_.file("blocked");
    std::ofstream(blocked) << "not a folder";
    context_->files.setWritableDir(blocked + "/");
    Completion done;
    captureFrame("GalleryImageName.png", recordInto(done));
    untilReported();

    auto captures = log_->named("capture");
    ASSERT_EQ(captures.size(), 1u);
    EXPECT_FALSE(captures[0].find("ok")->flag);
    EXPECT_EQ(log_->errors().size(), 1u);
    EXPECT_EQ(done.calls, 1);
    EXPECT_FALSE(done.ok);
    EXPECT_EQ(done.path, blocked + "/GalleryImageName.png");
}

// On a full disk the photo fails, says why, and the one before it stays whole: nothing half
// written replaces it or is left beside it. A real tmpfs, in a child process of its own.
TEST_F(CaptureTest, PhotoOnAFullDiskFailsAndKeepsThePreviousOne) {
    // Noise over the whole frame: its PNG is several times the room left in the second case.
    struct Case {
        const char* name;
        size_t room;   // bytes left free on the disk
    };
    const Case cases[] = {{"no room at all", 0}, {"room for a part of it", 64 << 10}};
    for (const Case& c : cases) {
        const std::string disk = writable_.file(std::string("disk ") + c.name), verdict = disk + ".verdict";
        std::filesystem::create_directories(disk);
        // The child makes the game and its threads (the store's writer, the picture decoder) itself,
        // forked while this process has none: qemu-user, which runs the ARM builds, cannot start a
        // thread in a child forked from a threaded process.
        dropContext();
        int status = inSmallDisk(disk, 1 << 20, [&] {
            auto fail = [&](const std::string& why) {
                std::ofstream(verdict) << why;
                return 1;
            };
            makeContext();
            context_->files.setWritableDir(disk);
            const std::string photo = context_->files.writableDir() + "GalleryImageName.png";
            runScene();
            captureFrame("GalleryImageName.png", nullptr);
            untilReported();
            const std::string previous = TempFolder::readFile(photo);
            if (previous.empty()) return fail("the first photo was not written");
            if (!fillDisk(disk, c.room)) return fail("cannot fill the disk");

            addNoise();
            log_->clear();
            Completion done;
            captureFrame("GalleryImageName.png", recordInto(done));
            untilReported();
            auto captures = log_->named("capture");
            auto errors = log_->errors();
            if (done.calls != 1 || done.ok) return fail("the completion does not report the failure");
            if (captures.size() != 1 || captures[0].find("ok")->flag) return fail("the trace reports a success");
            if (errors.size() != 1 || errors[0].find("No space left on device") == std::string::npos)
                return fail("not one error saying why: " + (errors.empty() ? "none" : errors[0]));
            if (TempFolder::readFile(photo) != previous) return fail("the previous photo is not kept whole");
            if (std::filesystem::exists(photo + ".part")) return fail("a partial file is left beside it");
            return 0;
        });
        makeContext();
        if (status == SmallDiskUnavailable) GTEST_SKIP() << "no mount namespace can be made here";
        EXPECT_EQ(status, 0) << c.name << ": " << TempFolder::readFile(verdict);
    }
}

// The completion is one of the scene's pending steps: leaving the scene first cancels it.
TEST_F(CaptureTest, CompletionIsDroppedWithTheSceneItBelongsTo) {
    runScene();
    Completion done;
    captureFrame("shot.png", recordInto(done));
    context_->stage.replace(Scene::make(), 0);
    untilReported();
    context_->stage.frame();
    EXPECT_EQ(done.calls, 0);
    EXPECT_EQ(log_->named("capture").size(), 1u) << "the photo is still reported";
}

}  // namespace
