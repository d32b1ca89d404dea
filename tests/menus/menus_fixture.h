#pragma once
// A fresh engine with the host attached and the game's search folders, plus helpers to find nodes
// of the running scene by path and to read back what the trace saw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/drive/driver.h"
#include "engine/engine.h"
#include "engine/nodes/scene.h"
#include "shell/keys.h"
#include "tests/shell/screen_fixture.h"

namespace menus_test {

constexpr const char* HideAd = R"({"calling_method_name":"hideAd"})";

// "a/b/c": the first name searched breadth-first from `from`, each further one among the children
// of the one before. Null when absent.
inline engine::Node* findPath(engine::Node* from, const std::string& path) {
    std::string first = path.substr(0, path.find('/'));
    std::vector<engine::Node*> queue{from};
    engine::Node* node = nullptr;
    for (size_t i = 0; i < queue.size() && !node; ++i) {
        if (queue[i]->name() == first) node = queue[i];
        for (engine::Node* child : queue[i]->children()) queue.push_back(child);
    }
    for (size_t start = first.size() + 1; node && start <= path.size();) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        node = node->findChild(path.substr(start, slash - start));
        start = slash + 1;
    }
    return node;
}

// The centre of a node's bounding box, in design points on screen.
inline engine::Point centreOf(engine::Node* node) {
    engine::Box box = node->bounds();
    engine::Point centre(box.x + box.width / 2, box.y + box.height / 2);
    return node->parent() ? node->parent()->toWorld(centre) : centre;
}

class MenusFixture : public ScreenFixture {
protected:
    MenusFixture() {
        for (const char* folder : {"Armature", "misc", "scenes", "sounds", "adLoading"})
            context_.files.addSearchPath(folder);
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
    std::string runningScreen() {
        engine::Scene* scene = context_.stage.running();
        if (!scene) return "";
        for (engine::Node* child : scene->children())
            if (auto* layer = dynamic_cast<engine::Layer*>(child)) return layer->className();
        return "";
    }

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
