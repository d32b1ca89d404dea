#pragma once
// Every scene switch by name goes through here, so screens need not include each other.
//
// An unknown name gives one error line and null (and `runScene`
// ignores null), so the game goes on.
#include <string>
#include <vector>

namespace engine {
class Scene;
}

// A new scene holding a new layer of the named screen class ("MainMenu", "GamePlayScene3", ...).
engine::Scene* newScene(const std::string& className);

// Every screen newScene knows, in the order the game meets them (for a host's own lists).
std::vector<std::string> sceneNames();

// The level-end popup's numbering: 0 intro, 1-6 the gameplay scenes, 7 the customer selection.
// Any other number gives null without an error.
engine::Scene* newSceneNumber(int n);
