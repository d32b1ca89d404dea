/*
 * Turns a screen's class name or popup number into a newly made scene. Both ways meet in newScene,
 * which finds the name in one table and calls the factory beside it; a number only selects a name
 * from a second list. sceneNames reads the same table, so it lists exactly the names newScene
 * accepts.
 */
#include "shell/scene_directory.h"

#include <iterator>

#include "engine/engine.h"
#include "platform/policy.h"
#include "platform/splash.h"
#include "shell/main_menu.h"
#include "story/game_play_scene1.h"
#include "story/game_play_scene2.h"
#include "story/game_play_scene_intro.h"
#include "tailoring/game_play_scene3.h"
#include "tailoring/game_play_scene4.h"
#include "tailoring/game_play_scene5.h"
#include "tailoring/game_play_scene6.h"
#include "tailoring/game_play_scene_selection.h"

namespace {

struct SceneRow {
    const char* className;
    engine::Scene* (*make)();
};

// Names are compared letter for letter, and the row order is the order sceneNames returns.
const SceneRow sceneRows[] = {
    {"Policy", &Policy::createScene},
    {"Splash", &Splash::createScene},
    {"MainMenu", &MainMenu::createScene},
    {"GamePlaySceneIntro", &GamePlaySceneIntro::createScene},
    {"GamePlayScene1", &GamePlayScene1::createScene},
    {"GamePlayScene2", &GamePlayScene2::createScene},
    {"GamePlaySceneSelection", &GamePlaySceneSelection::createScene},
    {"GamePlayScene3", &GamePlayScene3::createScene},
    {"GamePlayScene4", &GamePlayScene4::createScene},
    {"GamePlayScene5", &GamePlayScene5::createScene},
    {"GamePlayScene6", &GamePlayScene6::createScene},
};

// The level-end popup's numbering.
const char* const numberedScenes[] = {
    "GamePlaySceneIntro", "GamePlayScene1", "GamePlayScene2", "GamePlayScene3",
    "GamePlayScene4",     "GamePlayScene5", "GamePlayScene6", "GamePlaySceneSelection",
};

}  // namespace

engine::Scene* newScene(const std::string& className) {
    for (const auto& row : sceneRows)
        if (className == row.className) return row.make();
    engine::get().trace.error("scene directory: no screen named \"" + className + "\"");
    return nullptr;
}

std::vector<std::string> sceneNames() {
    std::vector<std::string> names;
    for (const auto& row : sceneRows) names.emplace_back(row.className);
    return names;
}

engine::Scene* newSceneNumber(int n) {
    // The list has eight entries, so 7 gives "GamePlaySceneSelection" while -1 and 8 give null.
    if (n < 0 || n >= static_cast<int>(std::size(numberedScenes))) return nullptr;
    // Each listed name needs a row in sceneRows, or the lookup ends in the error line.
    return newScene(numberedScenes[n]);
}
