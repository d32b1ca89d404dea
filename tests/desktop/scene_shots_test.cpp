// A picture of every scene a run enters, numbered in order, with one progress line each; pictures
// of an earlier run are cleared, other files are left alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "desktop/scene_shots.h"
#include "desktop/session.h"

namespace {

TEST(SceneShots, EveryScenePicturedOnceWithItsProgressLine) {
    desktop::SessionSettings settings;
    settings.silentErrors = true;
    desktop::Session session(settings);
    const std::string folder = session.context().files.writableDir() + "out";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/07-OldScene.png") << "old";
    std::ofstream(folder + "/notes.txt") << "mine";

    FILE* progress = std::tmpfile();
    ASSERT_NE(progress, nullptr);
    {
        desktop::SceneShots shots(session, folder, progress);
        std::string why;
        ASSERT_TRUE(session.launch("", why)) << why;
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

}  // namespace
