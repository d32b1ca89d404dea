// The loading overlay: its bar fills from nothing to full in 4 s over the scene.
#include <gtest/gtest.h>

#include "engine/nodes/progress_bar.h"
#include "engine/nodes/scene.h"
#include "shell/game_play_scene_loading.h"
#include "tests/drive/driver.h"
#include "tests/menus/menus_fixture.h"

namespace {

class LoadingTest : public menus_test::MenusFixture {};

TEST_F(LoadingTest, TheBarFillsInFourSeconds) {
    engine::Scene* scene = engine::Scene::make();
    BareScreen* host = BareScreen::make();
    scene->add(host);
    GamePlaySceneLoading* overlay = GamePlaySceneLoading::createGamePlaySceneLoading(nullptr, host, 3);
    // The steps below use the overlay through this pointer, so a null one ends the test here
    // instead of crashing it.
    ASSERT_NE(overlay, nullptr);
    host->add(overlay, 20);
    context_.stage.runFirst(scene);

    engine::ProgressBar* bar = overlay->bar();
    ASSERT_EQ(bar->parent(), node("Loading_0/strip"));
    EXPECT_EQ(bar->picture(), "loading/bar.png");
    struct Mark { double at; float percent; };
    double now = 0;
    // The marks are times from the start, while the driver waits for a span, so each pass waits
    // only the gap since the last one: 0, 1, 1, 2 and 1 s. The mark at 5 s shows that a full bar
    // stays at 100.
    for (Mark mark : {Mark{0, 0}, Mark{1, 25}, Mark{2, 50}, Mark{4, 100}, Mark{5, 100}}) {
        driver_.wait(mark.at - now);
        now = mark.at;
        EXPECT_NEAR(bar->percent(), mark.percent, 1.0) << "at " << mark.at << " s";
    }
    EXPECT_EQ(driver_.events.count("error"), 0u);
}

}  // namespace
