// Loading layout files into node trees: every property, defaults, nesting, and broken files.
#include <gtest/gtest.h>

#include <string>

#include "engine/layouts/layout.h"
#include "engine/nodes/emitter.h"
#include "engine/nodes/sprite.h"
#include "tests/engine/layout_fixtures.h"

using engine::Node;
using testing_support::LayoutWorld;

namespace {

const char* const FullLayout = R"({
  "frameRate": 60,
  "root": { "name": "main", "position": [10, 20], "size": [640, 960],
    "children": [
      { "name": "girl", "position": [320, 400], "anchor": [0.5, 0], "scale": 2,
        "children": [
          { "name": "mainBone", "rotation": 15,
            "children": [
              { "name": "faceBone", "scale": [0.5, 1.5],
                "children": [ { "name": "soap", "type": "sprite", "picture": "soap.png",
                                "opacity": 0, "visible": false } ] } ] } ] },
      { "name": "top", "type": "sprite", "picture": "soap.png", "z": 5, "globalZ": 200,
        "size": [64, 32], "anchor": [0, 0] },
      { "name": "bubbles", "type": "particles", "file": "particles/bubbles.plist", "z": -1 }
    ] },
  "animations": [], "tracks": []
})";

class LayoutTest : public ::testing::Test {
protected:
    // Runs before each test on a new fixture, so a test may rewrite these files or change the
    // asset roots without touching the next one.
    void SetUp() override {
        // 40 x 30 differs from the 64 x 32 that "top" asks for in FullLayout, so a test can tell a
        // size taken from the picture from one given in the file.
        world.writePicture("soap.png", 40, 30);
        world.folder.write("particles/bubbles.plist", R"({"duration": -1, "rate": 10})");
        // Stored below "scenes" but loaded as plain "full.csb", so the load depends on the search
        // folder added next. Nodes are then expected to report the name that was asked for, not
        // the path where it was found.
        world.folder.write("scenes/full.csb", FullLayout);
        world.context->files.addSearchPath("scenes");
    }
    // Owns the temporary folder, the engine and the log. loadLayout takes a file name alone, so
    // this engine has to be alive before a test calls it.
    LayoutWorld world;
};

TEST_F(LayoutTest, BuildsTheTreeWithEveryProperty) {
    Node* root = engine::loadLayout("full.csb");
    ASSERT_TRUE(world.log->errors().empty()) << world.log->errors().front();
    EXPECT_EQ(root->name(), "main");
    EXPECT_EQ(root->sourceFile(), "full.csb");
    EXPECT_FALSE(root->isStandIn());
    EXPECT_EQ(root->position(), engine::Point(10, 20));
    EXPECT_EQ(root->size(), engine::Extent(640, 960));
    EXPECT_EQ(root->anchor(), engine::Point(0, 0)) << "a plain node's anchor defaults to (0, 0)";

    // Children in drawing order: z -1, then 0, then 5.
    ASSERT_EQ(root->children().size(), 3u);
    // The document lists girl, top, bubbles. Sorted by z they become bubbles (-1), girl (no z
    // given, so 0) and top (5).
    EXPECT_EQ(root->children()[0]->name(), "bubbles");
    EXPECT_EQ(root->children()[1]->name(), "girl");
    EXPECT_EQ(root->children()[2]->name(), "top");

    // "scale": 2 is a single number and sets both axes, while faceBone below gives a pair and gets
    // one value for each axis.
    Node* girl = root->findChild("girl");
    EXPECT_EQ(girl->anchor(), engine::Point(0.5f, 0));
    EXPECT_EQ(girl->scaleX(), 2);
    EXPECT_EQ(girl->scaleY(), 2);
    EXPECT_EQ(girl->findChild("mainBone")->rotation(), 15);

    // A bone tree is plain nested nodes, walked by name.
    Node* face = root->at("girl/mainBone/faceBone");
    // Exact comparison works here because 0.5 and 1.5 have exact binary forms.
    EXPECT_EQ(face->scaleX(), 0.5f);
    EXPECT_EQ(face->scaleY(), 1.5f);
    // The cast gives null if "type": "sprite" built some other kind of node, so it is asserted
    // before the pointer is used.
    auto* soap = dynamic_cast<engine::Sprite*>(face->findChild("soap"));
    ASSERT_NE(soap, nullptr);
    EXPECT_EQ(soap->picture(), "soap.png");
    EXPECT_EQ(soap->size(), engine::Extent(40, 30)) << "a sprite's size comes from its picture";
    EXPECT_EQ(soap->anchor(), engine::Point(0.5f, 0.5f)) << "a sprite's anchor defaults to the centre";
    EXPECT_EQ(soap->opacity(), 0);
    EXPECT_FALSE(soap->visible());
    EXPECT_EQ(soap->sourceFile(), "full.csb") << "nodes below the root name the root's file";

    auto* top = dynamic_cast<engine::Sprite*>(root->findChild("top"));
    ASSERT_NE(top, nullptr);
    // Both sprites share the 40 x 30 picture, so 64 x 32 can only have come from the "size"
    // member.
    EXPECT_EQ(top->size(), engine::Extent(64, 32)) << "a size in the file wins over the picture's";
    EXPECT_EQ(top->anchor(), engine::Point(0, 0));
    EXPECT_EQ(top->z(), 5);
    EXPECT_EQ(top->globalZ(), 200);

    auto* bubbles = dynamic_cast<engine::Emitter*>(root->findChild("bubbles"));
    ASSERT_NE(bubbles, nullptr);
    EXPECT_EQ(bubbles->file(), "particles/bubbles.plist");
    EXPECT_TRUE(world.log->named("texture").empty()) << "building a layout sets no picture by code";
}

// Nodes are changed freely once loaded, so a parse shared between loads must still build separate
// nodes: turning the first tree's bone to 90 has to leave the second at the file's 15.
TEST_F(LayoutTest, EachLoadGivesANewTree) {
    Node* first = engine::loadLayout("full.csb");
    Node* second = engine::loadLayout("full.csb");
    ASSERT_NE(first, second);
    first->at("girl/mainBone")->setRotation(90);
    EXPECT_EQ(second->at("girl/mainBone")->rotation(), 15);
    EXPECT_NE(first->findChild("top"), second->findChild("top"));
}

// Two loads of one file in a row share its parse; a file rewritten in between, even to the same
// size within the same clock tick, is read afresh.
TEST_F(LayoutTest, AFileRewrittenBetweenTwoLoadsGivesTheNewTree) {
    EXPECT_EQ(engine::loadLayout("full.csb")->at("girl/mainBone")->rotation(), 15);
    // Swapping 15 for 25 keeps the length, so the file's size gives no hint of the change. The
    // searched text must match FullLayout exactly: if it were not found, replace would throw
    // std::out_of_range.
    std::string rewritten = FullLayout;
    const std::string before = "\"rotation\": 15";
    rewritten.replace(rewritten.find(before), before.size(), "\"rotation\": 25");
    world.folder.write("scenes/full.csb", rewritten);
    EXPECT_EQ(engine::loadLayout("full.csb")->at("girl/mainBone")->rotation(), 25);
    // Loading once more without a rewrite checks that the new content stays and the old parse does
    // not come back.
    EXPECT_EQ(engine::loadLayout("full.csb")->at("girl/mainBone")->rotation(), 25);
}

TEST_F(LayoutTest, AMissingNodeIsOneErrorNamingTheFileAndPath) {
    Node* root = engine::loadLayout("full.csb");
    Node* missing = root->at("girl/mainBone/noseBone");
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->isStandIn());
    missing->setPosition(5, 5);  // the game goes on with it
    auto errors = world.log->errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("full.csb"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("girl/mainBone/noseBone"), std::string::npos) << errors[0];
}

// A layout is refused by its size before any of it is read (it would cost its size twice over to
// parse), and one that cannot be opened says so; a copy in a later asset root is used instead.
TEST_F(LayoutTest, AHugeOrUnopenableFileIsRefusedForWhatItIs) {
    // One byte past the limit, the smallest size that must be refused. The text breaks off inside
    // a string, so a loader that went on to parse it would complain of invalid JSON, and the
    // message check below would notice.
    world.folder.writeSparse("scenes/huge.csb", engine::MaxDocumentBytes + 1, R"({"root": {"name": ")");
    world.folder.writeLoop("scenes/locked.csb");
    struct Case {
        const char* file;
        const char* problem;
    };
    const Case cases[] = {{"huge.csb", "over the limit of 16 MB"}, {"locked.csb", "cannot open"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Drops the previous row's error, so that the count of one belongs to this file alone.
        world.log->clear();
        EXPECT_TRUE(engine::loadLayout(c.file)->isStandIn());
        const auto errors = world.log->errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.file), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.problem), std::string::npos) << errors[0];
    }

    testing_support::TempFolder studio;   // a pack looked up before the built-in one
    studio.writeLoop("scenes/full.csb");
    // The world's folder is listed again, after the studio's, so its readable copy is the second
    // candidate. The "scenes" search folder added in SetUp applies below both roots.
    world.context->files.setRoots({studio.path(), world.folder.path()});
    world.log->clear();
    Node* root = engine::loadLayout("full.csb");
    EXPECT_FALSE(root->isStandIn());
    EXPECT_EQ(root->name(), "main");
    const auto errors = world.log->errors();
    // The load succeeds and still logs one error, naming the full path of the copy that was passed
    // over, so a broken pack does not go unnoticed.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cannot open " + studio.file("scenes/full.csb")), std::string::npos) << errors[0];
}

// Builds a document whose root has `depth` levels of nodes below it, ending in an empty node.
// nested(1) gives {"root": {"name": "n", "children": [{}]}}. Every level adds an object and an
// array, so the JSON nests about twice as deep as the nodes: nested(60) is 122 levels of JSON.
std::string nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"name": "n", "children": [)";
    text += "{}";
    for (int i = 0; i < depth; ++i) text += "]}";
    return R"({"root": )" + text + "}";
}

// One row of the table below. `write` comes last with a default, so that rows can leave it out;
// the row for a missing file is the one that sets it to false.
struct Broken {
    const char* name;
    std::string content;      // "" with `write` false: no file at all
    const char* problem;      // a piece of the one error line
    bool write = true;
};

// Whatever is wrong with a file, the caller gets a usable node without children and the log gets
// exactly one line. A new check in the loader needs a row here with a piece of its message.
TEST_F(LayoutTest, ABrokenFileGivesOneErrorAndAnInertNode) {
    // Messages about a child begin with its path: a node with a name appears by that name, one
    // without by its index. In "child not an object" the 7 is the second entry, hence root/#1; in
    // "deep child wrong" the faulty node is the first child of "bone", hence root/bone/#0. The two
    // nesting rows meet different limits: 150 levels are parsed and then refused as too deep,
    // while 5000 are refused by the parser itself.
    const Broken cases[] = {
        {"missing", "", "not found", false},
        {"not JSON", "{ \"root\": { \"name\": ", "not valid JSON"},
        {"not an object", "[1, 2]", "not a JSON object"},
        {"no root", R"({"frameRate": 60, "animations": []})", "no \"root\""},
        {"root not an object", R"({"root": 3})", "must be a JSON object"},
        {"unknown document member", R"({"root": {}, "roots": []})", "unknown member \"roots\""},
        {"name not text", R"({"root": {"name": 5}})", "\"name\" must be a string"},
        {"position not a pair", R"({"root": {"position": "10,20"}})", "\"position\" must be a pair"},
        {"pair of three", R"({"root": {"anchor": [0, 0, 1]}})", "\"anchor\" must be a pair"},
        {"scale not a number", R"({"root": {"scale": "big"}})", "\"scale\" must be a number or a pair"},
        {"rotation not a number", R"({"root": {"rotation": [1]}})", "\"rotation\" must be a number"},
        {"opacity out of range", R"({"root": {"opacity": 300}})", "\"opacity\" must be 0..255"},
        {"opacity fractional", R"({"root": {"opacity": 0.5}})", "\"opacity\" must be a whole number"},
        {"visible not a flag", R"({"root": {"visible": "yes"}})", "\"visible\" must be true or false"},
        {"z not a number", R"({"root": {"z": "1"}})", "\"z\" must be a number"},
        {"misspelt member", R"({"root": {"postion": [1, 2]}})", "unknown member \"postion\""},
        {"children not an array", R"({"root": {"children": {}}})", "\"children\" must be an array"},
        {"child not an object", R"({"root": {"name": "a", "children": [{"name": "b"}, 7]}})",
         "root/#1: a node must be a JSON object"},
        {"deep child wrong", R"({"root": {"children": [{"name": "bone", "children": [{"visible": 1}]}]}})",
         "root/bone/#0: \"visible\" must be true or false"},
        {"unknown type", R"({"root": {"type": "button"}})", "unknown node type \"button\""},
        {"sprite without picture", R"({"root": {"type": "sprite"}})", "a sprite needs a \"picture\""},
        {"picture on a plain node", R"({"root": {"picture": "a.png"}})", "belongs to sprites only"},
        {"particles without file", R"({"root": {"type": "particles"}})", "needs a \"file\""},
        // Numbers far past any layout: a float overflows, a drawing would cover billions of pixels.
        {"scale absurd on one axis", R"({"root": {"scale": [1, 3e6]}})", "\"scale\" is out of range"},
        {"scale absurd", R"({"root": {"type": "sprite", "picture": "soap.png", "scale": -2e4}})", "\"scale\" is out of range"},
        {"position absurd", R"({"root": {"position": [1e300, 0]}})", "\"position\" is out of range"},
        {"size absurd", R"({"root": {"size": [64, 1e7]}})", "\"size\" is out of range"},
        {"rotation absurd", R"({"root": {"rotation": 1e39}})", "\"rotation\" is out of range"},
        // Asset names stay inside the asset folders (pictures: the texture cache refuses them).
        {"particle file climbing out", R"({"root": {"type": "particles", "file": "particles/../../../etc/passwd"}})",
         "must name a file inside the asset folders"},
        {"particle file an absolute path", R"({"root": {"type": "particles", "file": "/etc/passwd"}})",
         "\"file\" \"/etc/passwd\" must name a file inside the asset folders"},
        {"duplicate member", R"({"root": {"name": "a", "name": "b"}})", "not valid JSON"},
        {"nested too deep", nested(150), "nested deeper than"},
        {"nested beyond the parser", nested(5000), "not valid JSON"},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.name);
        world.log->clear();
        // `c` refers to an element of the array, so subtracting the array's start gives the row's
        // index, and the second row becomes "broken-1.csb". A name of its own for each row keeps
        // one row's file from being found by another.
        std::string file = std::string("broken-") + std::to_string(&c - cases) + ".csb";
        if (c.write) world.folder.write(file, c.content);
        Node* root = engine::loadLayout(file);
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(root->isStandIn());
        EXPECT_TRUE(root->children().empty());
        EXPECT_EQ(root->sourceFile(), file);
        // A copy, taken before the lookup at the end of the loop, so anything that lookup logs is
        // not counted. The next row clears the log.
        auto errors = world.log->errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("\"" + file + "\""), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.problem), std::string::npos) << errors[0];
        // Lookups on the stand-in go on without a crash.
        EXPECT_NE(root->at("a/b"), nullptr);
    }
}

// The counterpart of the two nesting rows above: 60 levels must load without an error, so the
// depth limit lies somewhere from 60 up to below 150.
TEST_F(LayoutTest, DeepButReasonableNestingLoads) {
    world.folder.write("deep.csb", nested(60));
    Node* node = engine::loadLayout("deep.csb");
    EXPECT_TRUE(world.log->errors().empty());
    int depth = 0;
    // Follows the first child down and counts steps, not nodes: the root itself is not counted and
    // the innermost {} ends the walk, which makes the result equal to the argument of nested().
    while (!node->children().empty()) {
        node = node->children().front();
        ++depth;
    }
    EXPECT_EQ(depth, 60);
}

}  // namespace
