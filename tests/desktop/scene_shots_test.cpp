// A picture of every scene a run enters, numbered in order, with one progress line each; pictures
// of an earlier run are cleared, other files are left alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "desktop/scene_shots.h"
#include "desktop/session.h"
#include "engine/engine.h"
#include "shell/scene_directory.h"

namespace {

TEST(SceneShots, EveryScenePicturedOnceWithItsProgressLine) {
    desktop::SessionSettings settings;
    settings.silentErrors = true;
    desktop::Session session(settings);
    const std::string folder = session.context().files.writableDir() + "out";
    std::filesystem::create_directories(folder);
    // Both files must exist before SceneShots is built. The first has the number-and-name form of
    // a picture and should go; the second does not and should stay.
    std::ofstream(folder + "/07-OldScene.png") << "old";
    std::ofstream(folder + "/notes.txt") << "mine";

    FILE* progress = std::tmpfile();
    ASSERT_NE(progress, nullptr);
    {
        // The shots are set up before the launch so that Policy, the first scene, is seen too. The
        // inner block ends their life before the progress file is read and closed.
        desktop::SceneShots shots(session, folder, progress);
        std::string why;
        ASSERT_TRUE(session.launch("", why)) << why;
        // The main menu comes at 2.167 s, so 2.5 s leaves it about a third of a second on screen.
        // A slower start would need a longer wait here.
        session.wait(2.5);   // Policy, the splash, the main menu
        shots.finish();
        EXPECT_EQ(shots.count(), 3);
    }

    for (const char* name : {"01-Policy.png", "02-Splash.png", "03-MainMenu.png", "notes.txt"})
        EXPECT_TRUE(std::filesystem::exists(folder + "/" + name)) << name;
    EXPECT_FALSE(std::filesystem::exists(folder + "/07-OldScene.png"));

    std::rewind(progress);
    std::vector<std::string> lines;
    for (char line[256]; std::fgets(line, sizeof line, progress);) lines.push_back(line);
    std::fclose(progress);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("0.000 s  Policy"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("0.433 s  Splash"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("2.167 s  MainMenu"), std::string::npos) << lines[2];
}

TEST(SceneShots, ASceneLeftBetweenTwoFramesIsStillPictured) {
    desktop::SessionSettings settings;
    settings.silentErrors = true;
    desktop::Session session(settings);
    // Unlike the test above, nothing here creates the folder, so the pictures found at the end
    // also show that it gets made on the way.
    const std::string folder = session.context().files.writableDir() + "out";
    FILE* progress = std::tmpfile();
    ASSERT_NE(progress, nullptr);
    {
        desktop::SceneShots shots(session, folder, progress);
        std::string why;
        ASSERT_TRUE(session.launch("", why)) << why;
        session.wait(2.5);
        engine::Stage& stage = session.context().stage;
        stage.replace(newScene("GamePlaySceneSelection"), 0);
        // This single frame lets the selection scene run before it is replaced.
        session.frame();
        // A tap between frames leaves it long before its picture would settle.
        stage.replace(newScene("MainMenu"), 0);
        session.frame();
        shots.finish();
        // Three scenes from the launch plus the two put on by hand. MainMenu is pictured again as
        // 05 after being 03, so a picture belongs to each entry into a scene, not to each name.
        EXPECT_EQ(shots.count(), 5);
    }
    std::fclose(progress);
    for (const char* name : {"04-GamePlaySceneSelection.png", "05-MainMenu.png"})
        EXPECT_TRUE(std::filesystem::exists(folder + "/" + name)) << name;
}

}  // namespace
