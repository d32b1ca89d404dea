// The tree dump: every field of every node, children in drawing order, read back as JSON.
#include <gtest/gtest.h>
#include <jansson.h>

#include "desktop/tree_dump.h"
#include "engine/engine.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"

namespace {

engine::Options quiet() {
    engine::Options o;
    o.silentErrors = true;
    return o;
}

class TreeDump : public ::testing::Test {
protected:
    // Built before each test body and destroyed after it, so a context exists for as long as the
    // test makes and uses nodes.
    engine::Context context_{quiet()};
};

// A JSON pair [x, y] as two doubles.
void expectPair(json_t* pair, double x, double y, const char* what) {
    // A failed ASSERT leaves just this helper; the calling test goes on. json_number_value takes
    // integers and reals alike, so 40 and 40.0 both pass.
    ASSERT_TRUE(json_is_array(pair)) << what;
    EXPECT_DOUBLE_EQ(json_number_value(json_array_get(pair, 0)), x) << what;
    EXPECT_DOUBLE_EQ(json_number_value(json_array_get(pair, 1)), y) << what;
}

TEST_F(TreeDump, EveryFieldAndTheDrawingOrder) {
    engine::Scene* scene = engine::Scene::make();
    engine::Node* panel = engine::Node::make();
    panel->setName("panel");
    // The fractions used here, 12.5 and 0.5, are exact in binary, so they survive the way from
    // float to JSON and back and can be compared as doubles.
    panel->setPosition(12.5f, 40);
    panel->setScale(2, 0.5f);
    panel->setRotation(30);
    panel->setOpacity(128);
    // Hiding the panel also checks that an invisible node is still dumped, together with its
    // children.
    panel->setVisible(false);
    scene->add(panel, 3);
    engine::Sprite* band = engine::Sprite::make("black.png");
    band->setName("band");
    panel->add(band, 1);
    engine::Node* under = engine::Node::make();
    under->setName("under");
    panel->add(under, -1);   // drawn first although added last
    context_.stage.runFirst(scene);

    json_error_t error;
    // json_loads returns a new reference, which the json_decref at the end releases. The temporary
    // string lives until the call is over, and the parsed tree doesn't need it afterwards.
    json_t* root = json_loads(desktop::dumpTree(scene).c_str(), 0, &error);
    ASSERT_TRUE(root) << error.text;
    EXPECT_STREQ(json_string_value(json_object_get(root, "type")), "scene");

    // Elements and members fetched from root are borrowed: they are not released on their own and
    // are valid only until root is. A missing one comes back as null, which the later getters
    // accept, so the check fails instead of crashing.
    json_t* dumped = json_array_get(json_object_get(root, "children"), 0);
    EXPECT_STREQ(json_string_value(json_object_get(dumped, "name")), "panel");
    EXPECT_STREQ(json_string_value(json_object_get(dumped, "type")), "node");
    EXPECT_TRUE(json_is_false(json_object_get(dumped, "visible")));
    EXPECT_EQ(json_integer_value(json_object_get(dumped, "opacity")), 128);
    expectPair(json_object_get(dumped, "position"), 12.5, 40, "position");
    expectPair(json_object_get(dumped, "scale"), 2, 0.5, "scale");
    EXPECT_DOUBLE_EQ(json_number_value(json_object_get(dumped, "rotation")), 30);
    EXPECT_EQ(json_integer_value(json_object_get(dumped, "z")), 3);
    // A null pointer means the key is absent; a JSON null would be a real json_t object.
    EXPECT_EQ(json_object_get(dumped, "picture"), nullptr) << "only sprites name a picture";

    json_t* children = json_object_get(dumped, "children");
    ASSERT_EQ(json_array_size(children), 2u);
    // The order follows z, not insertion: under has -1 and band has 1.
    EXPECT_STREQ(json_string_value(json_object_get(json_array_get(children, 0), "name")), "under");
    json_t* sprite = json_array_get(children, 1);
    EXPECT_STREQ(json_string_value(json_object_get(sprite, "type")), "sprite");
    EXPECT_STREQ(json_string_value(json_object_get(sprite, "picture")), "black.png");
    EXPECT_EQ(json_array_size(json_object_get(sprite, "children")), 0u);
    json_decref(root);
}

TEST_F(TreeDump, NoSceneAndAnUnwritableFile) {
    // A missing scene still gives a valid JSON text.
    EXPECT_EQ(desktop::dumpTree(nullptr), "null");
    std::string why;
    // The directories do not exist and /proc lets nobody create them, so the write fails even for
    // root.
    EXPECT_FALSE(desktop::writeDump(engine::Scene::make(), "/proc/no/such/dump.json", why));
    EXPECT_NE(why.find("/proc/no/such"), std::string::npos) << why;
}

}  // namespace
