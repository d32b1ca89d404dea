#pragma once
// A fresh engine with the host attached and the game's search folders, plus helpers to find nodes
// of the running scene by path and to read back what the trace saw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/nodes/node_path.h"
#include "engine/nodes/scene.h"
#include "shell/keys.h"
#include "shell/search_folders.h"
#include "tests/drive/driver.h"
#include "tests/shell/screen_fixture.h"

namespace menus_test {

constexpr const char* HideAd = R"({"calling_method_name":"hideAd"})";

// "a/b/c" from `from`, and the centre of a node on screen: the runner's own target rules.
inline engine::Node* findPath(engine::Node* from, const std::string& path) { return engine::findTarget(from, path); }
inline engine::Point centreOf(engine::Node* node) { return engine::centreOnScreen(node); }

class MenusFixture : public ScreenFixture {
protected:
    MenusFixture() {
        addSearchFolders(context_.files);
    }

    engine::Node* node(const std::string& path) {
        engine::Node* found = findPath(context_.stage.running(), path);
        EXPECT_NE(found, nullptr) << "no node " << path;
        return found ? found : engine::Node::make();
    }
    engine::Point at(const std::string& path) { return centreOf(node(path)); }
    void tap(const std::string& path) { driver_.tap(at(path)); }
    void back() { driver_.key(engine::Key::Back); }

    // The class of the running scene's layer, "" when none.
    std::string runningScreen() { return engine::screenName(context_.stage.running()); }

    std::vector<std::string> texts(const char* ev, const char* field = "") {
        return driver_.events.texts(ev, field);
    }
    std::vector<std::string> anims() { return texts("anim", "name"); }
    std::vector<std::string> effects() { return texts("effect", "file"); }
    void forget() {
        driver_.events.clear();
        clearHostTexts();
    }
    // The running scene replaced by a bare one (its listeners and actions gone), then forgotten.
    void leaveForABareScene() {
        engine::Scene* other = engine::Scene::make();
        other->add(BareScreen::make());
        context_.stage.replace(other, 0);
        driver_.frames(2);
        forget();
    }
};

}  // namespace menus_test
