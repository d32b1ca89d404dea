// File look-up: roots and search folders in order, absolute paths, names that try to leave the
// asset roots, reading text, and the writable folder.
#include "engine/files/files.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/engine/service_fixtures.h"

namespace {

using engine::Files;
using testing_support::TempFolder;

// Two roots ("first", "second") with the search folders "scenes" and "sounds".
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"first/both.png", "second/both.png", "first/scenes/own.csb", "first/early.png",
                                 "first/scenes/early.png", "second/sounds/bg.mp3", "first/sounds/shadow.mp3",
                                 "second/shadow.mp3", "outside.txt", "first/scenes/sub/deep.csb"})
            folder.write(name, name);
        files.setRoots({folder.file("first"), folder.file("second/")});
        files.addSearchPath("scenes");
        files.addSearchPath("sounds");
    }
    TempFolder folder;
    Files files;
};

TEST_F(FilesTest, ResolvesThroughEachRootThenItsFoldersInOrder) {
    struct Case {
        const char* name;
        const char* found;  // relative to the temporary folder; "" when not found
    };
    const Case cases[] = {
        {"both.png", "first/both.png"},                 // the first root wins
        {"own.csb", "first/scenes/own.csb"},            // through a search folder
        {"early.png", "first/early.png"},               // a root itself before its folders
        {"shadow.mp3", "first/sounds/shadow.mp3"},      // all of the first root before the second
        {"bg.mp3", "second/sounds/bg.mp3"},             // the second root's folders
        {"sounds/bg.mp3", "second/sounds/bg.mp3"},      // a name with its folder
        {"sub/deep.csb", "first/scenes/sub/deep.csb"},  // a sub-folder below a search folder
        {"./both.png", "first/both.png"},
        {"scenes/../both.png", "first/both.png"},       // ".." that stays inside is fine
        {"missing.png", ""},
        {"scenes", ""},                                 // a folder is not a file
        {"", ""},
        {"../outside.txt", ""},                         // never above a root
        {"scenes/../../outside.txt", ""},
        {"sounds/../../../outside.txt", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(files.open(c.name).where, *c.found ? folder.file(c.found) : "") << c.name;
    }
}

TEST_F(FilesTest, AcceptsAbsolutePaths) {
    EXPECT_EQ(files.open(folder.file("outside.txt")).where, folder.file("outside.txt"));
    EXPECT_EQ(files.open(folder.file("nothing.txt")).file, nullptr);
}

TEST_F(FilesTest, AFolderIsSearchedOnceHoweverOftenItIsAdded) {
    files.addSearchPath("scenes");
    EXPECT_EQ(files.searchPaths(), (std::vector<std::string>{"scenes", "sounds"}));
}

TEST_F(FilesTest, ReadsBytesThroughTheSearch) {
    engine::Bytes bytes;
    std::string why;
    auto text = [&] { return std::string(bytes.begin(), bytes.end()); };
    EXPECT_EQ(files.read("own.csb", bytes, why), Files::Read::Done);
    EXPECT_EQ(text(), "first/scenes/own.csb");
    folder.write("first/empty.csb", "");
    EXPECT_EQ(files.read("empty.csb", bytes, why), Files::Read::Done) << "an empty file is still a file";
    EXPECT_EQ(text(), "");
    EXPECT_EQ(files.read("missing.csb", bytes, why), Files::Read::Missing);
}

// A copy that is there but cannot be opened (a link that loops: even root cannot open it) gives
// way to the next copy, said once; when no copy opens, its problem is the answer, not "missing".
TEST_F(FilesTest, ACopyThatCannotBeOpenedGivesWayToTheNextOne) {
    folder.writeLoop("first/looped.csb");
    folder.write("second/looped.csb", "the built-in copy");
    folder.writeLoop("first/only.csb");
    std::vector<std::string> problems;
    files.onProblem = [&problems](const std::string& problem) { problems.push_back(problem); };
    engine::Bytes bytes;
    std::string why;
    ASSERT_EQ(files.read("looped.csb", bytes, why), Files::Read::Done);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "the built-in copy");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("cannot open " + folder.file("first/looped.csb")), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find(folder.file("second/looped.csb") + " is used"), std::string::npos) << problems[0];

    problems.clear();
    EXPECT_EQ(files.read("only.csb", bytes, why), Files::Read::Failed);
    EXPECT_NE(why.find("cannot open " + folder.file("first/only.csb")), std::string::npos) << why;
    EXPECT_TRUE(problems.empty()) << "the caller reports it";
}

TEST(Files, TheWritableFolderIsMadeAndEndsWithASlash) {
    TempFolder folder;
    Files files;
    files.setWritableDir(folder.file("app/data/files"));
    EXPECT_EQ(files.writableDir(), folder.file("app/data/files/"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("app/data/files")));
    files.setWritableDir(folder.file("app/data/files/"));  // already there
    EXPECT_EQ(files.writableDir(), folder.file("app/data/files/"));
}

}  // namespace
