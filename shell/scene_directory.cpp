#include "shell/scene_directory.h"

#include <iterator>

#include "engine/engine.h"

// Screens are included only when present, so a screen still being written costs one error line at
// the switch instead of breaking everybody's build.
#if __has_include("platform/policy.h")
#include "platform/policy.h"
#define BF_HAS_POLICY 1
#endif
#if __has_include("platform/splash.h")
#include "platform/splash.h"
#define BF_HAS_SPLASH 1
#endif
#if __has_include("shell/main_menu.h")
#include "shell/main_menu.h"
#define BF_HAS_MAIN_MENU 1
#endif
#if __has_include("story/game_play_scene_intro.h")
#include "story/game_play_scene_intro.h"
#define BF_HAS_INTRO 1
#endif
#if __has_include("story/game_play_scene1.h")
#include "story/game_play_scene1.h"
#define BF_HAS_SCENE1 1
#endif
#if __has_include("story/game_play_scene2.h")
#include "story/game_play_scene2.h"
#define BF_HAS_SCENE2 1
#endif
#if __has_include("tailoring/game_play_scene_selection.h")
#include "tailoring/game_play_scene_selection.h"
#define BF_HAS_SELECTION 1
#endif
#if __has_include("tailoring/game_play_scene3.h")
#include "tailoring/game_play_scene3.h"
#define BF_HAS_SCENE3 1
#endif
#if __has_include("tailoring/game_play_scene4.h")
#include "tailoring/game_play_scene4.h"
#define BF_HAS_SCENE4 1
#endif
#if __has_include("tailoring/game_play_scene5.h")
#include "tailoring/game_play_scene5.h"
#define BF_HAS_SCENE5 1
#endif
#if __has_include("tailoring/game_play_scene6.h")
#include "tailoring/game_play_scene6.h"
#define BF_HAS_SCENE6 1
#endif

namespace {

struct SceneRow {
    const char* className;
    engine::Scene* (*make)();
};

const SceneRow sceneRows[] = {
#ifdef BF_HAS_POLICY
    {"Policy", &Policy::createScene},
#endif
#ifdef BF_HAS_SPLASH
    {"Splash", &Splash::createScene},
#endif
#ifdef BF_HAS_MAIN_MENU
    {"MainMenu", &MainMenu::createScene},
#endif
#ifdef BF_HAS_INTRO
    {"GamePlaySceneIntro", &GamePlaySceneIntro::createScene},
#endif
#ifdef BF_HAS_SCENE1
    {"GamePlayScene1", &GamePlayScene1::createScene},
#endif
#ifdef BF_HAS_SCENE2
    {"GamePlayScene2", &GamePlayScene2::createScene},
#endif
#ifdef BF_HAS_SELECTION
    {"GamePlaySceneSelection", &GamePlaySceneSelection::createScene},
#endif
#ifdef BF_HAS_SCENE3
    {"GamePlayScene3", &GamePlayScene3::createScene},
#endif
#ifdef BF_HAS_SCENE4
    {"GamePlayScene4", &GamePlayScene4::createScene},
#endif
#ifdef BF_HAS_SCENE5
    {"GamePlayScene5", &GamePlayScene5::createScene},
#endif
#ifdef BF_HAS_SCENE6
    {"GamePlayScene6", &GamePlayScene6::createScene},
#endif
    {"", nullptr},  // keeps the table non-empty in a build without screens
};

// The level-end popup's numbering.
const char* const numberedScenes[] = {
    "GamePlaySceneIntro", "GamePlayScene1", "GamePlayScene2", "GamePlayScene3",
    "GamePlayScene4",     "GamePlayScene5", "GamePlayScene6", "GamePlaySceneSelection",
};

}  // namespace

engine::Scene* newScene(const std::string& className) {
    for (const auto& row : sceneRows)
        if (row.make && className == row.className) return row.make();
    engine::get().trace.error("scene directory: no screen named \"" + className + "\" in this build");
    return nullptr;
}

engine::Scene* newSceneNumber(int n) {
    if (n < 0 || n >= static_cast<int>(std::size(numberedScenes))) return nullptr;
    return newScene(numberedScenes[n]);
}
