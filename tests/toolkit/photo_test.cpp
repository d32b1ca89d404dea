// The photo a capture shows: half the screen, centred, whatever the window's pixel size, and the
// same size on screen where it parks below the bottom edge.
#include <gtest/gtest.h>

#include <string>

#include "engine/nodes/node_path.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"
#include "shell/scene_directory.h"
#include "shell/search_folders.h"
#include "tests/menus/menus_fixture.h"
#include "tests/shell/screen_fixture.h"

namespace {

engine::Sprite* lastPhoto(engine::Node* layer) {
    engine::Sprite* found = nullptr;
    for (engine::Node* child : layer->children())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child);
            sprite && sprite->picture().find("GalleryImageName.png") != std::string::npos)
            found = sprite;
    return found;
}

TEST(Photo, ShowsAtHalfTheScreenOnEveryWindow) {
    const engine::Extent windows[] = {{640, 960}, {1080, 1920}, {480, 720}, {1080, 1440}, {320, 480}};
    for (const engine::Extent window : windows) {
        SCOPED_TRACE(std::to_string(int(window.width)) + " x " + std::to_string(int(window.height)));
        TestEngine game(window);
        addSearchFolders(game.context.files);
        game.context.stage.runFirst(newScene("GamePlaySceneIntro"));
        game.driver.wait(4.6);  // through the loading overlay
        engine::Node* layer = game.context.stage.running()->children().front();
        game.driver.tap(menus_test::centreOf(menus_test::findPath(layer, "capture")));
        game.driver.wait(engine::CaptureReportSeconds);

        engine::Sprite* photo = lastPhoto(layer);
        ASSERT_NE(photo, nullptr) << "no photo after the capture";
        EXPECT_FLOAT_EQ(photo->size().width, window.width) << "the photo holds the window's pixels";
        // In design points: half of the 640 x 960 screen, centred.
        EXPECT_NEAR(photo->scaleX() * photo->size().width, 320, 0.01);
        EXPECT_NEAR(photo->scaleY() * photo->size().height, 480, 0.01);
        EXPECT_EQ(photo->position(), engine::Point(320, 480));
    }
}

}  // namespace
