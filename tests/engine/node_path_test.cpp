// Script targets: node paths searched breadth-first, layout roots by file name, and the centre of
// a node's box on screen.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/layouts/layout.h"
#include "engine/nodes/node_path.h"
#include "engine/nodes/scene.h"

namespace {

engine::Options quiet() {
    engine::Options o;
    o.silentErrors = true;
    return o;
}

engine::Node* named(const std::string& name, engine::Node* parent) {
    engine::Node* node = engine::Node::make();
    node->setName(name);
    parent->add(node);
    return node;
}

class Targets : public ::testing::Test {
protected:
    Targets() {
        context_.files.addSearchPath("scenes");
        scene_ = engine::Scene::make();
        engine::Node* deeper = named("deeper", named("deep", named("holder", scene_)));
        deepOk_ = named("ok", deeper);
        panel_ = named("panel", scene_);
        frame_ = named("frame", panel_);
        shallowOk_ = named("ok", panel_);
        dialog_ = engine::loadLayout("exitMenu.csb");
        scene_->add(dialog_);
        context_.stage.runFirst(scene_);
    }
    engine::Context context_{quiet()};
    engine::Scene* scene_;
    engine::Node *deepOk_, *panel_, *frame_, *shallowOk_, *dialog_;
};

TEST_F(Targets, PathsAndLayoutRoots) {
    struct Row {
        const char* path;
        engine::Node* expected;
    };
    const Row rows[] = {
        {"panel/ok", shallowOk_},
        {"panel/frame", frame_},
        {"deep/deeper/ok", deepOk_},
        {"holder/ok", nullptr},          // later names are children only, not descendants
        {"panel/ok/more", nullptr},
        {"nobody", nullptr},
        {"exitMenu.csb", dialog_},
        {"exitMenu.csb/bg", dialog_->findChild("bg")},
        {"levelUp.csb", nullptr},        // a layout that is not on screen
    };
    for (const Row& row : rows) EXPECT_EQ(engine::findTarget(scene_, row.path), row.expected) << row.path;
    ASSERT_NE(dialog_->findChild("bg"), nullptr);
    EXPECT_EQ(engine::findTarget(nullptr, "panel"), nullptr);
}

TEST_F(Targets, TheShallowestNodeOfTheFirstNameWins) {
    // "ok" lies four levels down under "holder", added first, and two under "panel".
    EXPECT_EQ(engine::findTarget(scene_, "ok"), shallowOk_);
}

TEST_F(Targets, CentreOfTheBoxThroughEveryParent) {
    panel_->setPosition(10, 20);
    panel_->setScale(0.5f);
    engine::Node* box = named("box", panel_);
    box->setSize({100, 50});
    box->setPosition(200, 300);
    engine::Point centre = engine::centreOnScreen(box);
    EXPECT_FLOAT_EQ(centre.x, 10 + 0.5f * 250);
    EXPECT_FLOAT_EQ(centre.y, 20 + 0.5f * 325);
}

}  // namespace
