// Scripts played on the real game: a step fails at its line when its target is missing, its scene
// is not running, an error is reported while it runs, or the game has already ended.
#include <gtest/gtest.h>
#include <jansson.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "desktop/script_runner.h"
#include "desktop/session.h"
#include "desktop/trace_writer.h"

namespace {

desktop::SessionSettings quiet() {
    desktop::SessionSettings s;
    s.silentErrors = true;
    return s;
}

class ScriptRunner : public ::testing::Test {
protected:
    ScriptRunner() {
        std::string why;
        EXPECT_TRUE(session_.launch("", why)) << why;
    }
    // Plays `text`; true when every step passed, else `failure_` says where and why.
    bool play(const std::string& text, bool keepGoing = false) {
        std::vector<desktop::Step> steps;
        desktop::ScriptError bad;
        EXPECT_TRUE(desktop::parseScript(text, steps, bad)) << bad.message;
        return desktop::runScript(session_, trace_, steps, failure_, keepGoing, trace_.errors());
    }
    std::string folder() { return session_.context().files.writableDir(); }

    desktop::Session session_{quiet()};
    desktop::TraceWriter trace_{session_.context().trace};
    desktop::ScriptFailure failure_;
};

TEST_F(ScriptRunner, ReachesTheMenuAndWritesShotAndDump) {
    const std::string shot = folder() + "shots/menu.png", dump = folder() + "menu.json";
    ASSERT_TRUE(play("expect-scene Policy\nwait 2.5\nexpect-scene MainMenu\nshot " + shot + "\ndump " + dump + "\n"))
        << failure_.line << ": " << failure_.message;
    EXPECT_GT(std::filesystem::file_size(shot), 0u);
    json_error_t error;
    json_t* tree = json_load_file(dump.c_str(), 0, &error);
    ASSERT_TRUE(tree) << error.text;
    EXPECT_STREQ(json_string_value(json_object_get(tree, "type")), "scene");
    json_decref(tree);
}

TEST_F(ScriptRunner, FailingStepsGiveTheirLine) {
    // A pipe where a picture would go is left a pipe.
    const std::string fifo = folder() + "shot.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    struct Row {
        std::string script;
        int line;
        const char* says;
    };
    const Row rows[] = {
        {"wait 0.1\ntap @nobody\nwait 1\n", 2, "no node @nobody in the running scene (Policy)"},
        {"expect-scene MainMenu\n", 1, "expected the scene MainMenu, but Policy is running"},
        {"wait 0.1\nhost {not json\n", 2, "an error was reported: error: on line 1:"},
        {"shot /proc/no/such/shot.png\n", 1, "/proc/no/such"},
        {"shot " + fifo + "\n", 1, "is there and is not a regular file"},
    };
    // One launch serves every row: together they stay inside Policy's 0.4 s.
    for (const Row& row : rows) {
        EXPECT_FALSE(play(row.script)) << row.script;
        EXPECT_EQ(failure_.line, row.line) << row.script;
        EXPECT_NE(failure_.message.find(row.says), std::string::npos) << failure_.message;
    }
}

// Keeping going, error lines are counted and the run goes on; a step that cannot be played still
// stops it at its line.
TEST_F(ScriptRunner, KeepingGoingPassesErrorsButNotStepsThatCannotBePlayed) {
    EXPECT_TRUE(play("host {not json\nwait 0.1\nhost {nor this\nexpect-scene Policy\n", true))
        << failure_.line << ": " << failure_.message;
    EXPECT_EQ(trace_.errors(), 2);
    const char* const unplayable[] = {"host {not json\ntap @nobody\nwait 1\n", "host {not json\nexpect-scene MainMenu\n"};
    for (const char* script : unplayable) {
        EXPECT_FALSE(play(script, true)) << script;
        EXPECT_EQ(failure_.line, 2) << script;
    }
}

// An expect-error claims one error of the step before it; an error nobody claims, or a claim with
// no such error, stops the script at its line.
TEST_F(ScriptRunner, ExpectErrorClaimsTheErrorsOfTheStepBefore) {
    const std::string bad = "host {not json\n", twice = "host {not json\nexpect-error on line 1\n";
    struct Row {
        std::string script;
        bool passes;
        int line;
        const char* says;
    };
    const Row rows[] = {
        {bad + "expect-error on line 1\nwait 0.1\n", true, 0, ""},
        {bad + "expect-error on line 1\nexpect-error on line 1\n", false, 3, "the step before reported none"},
        {bad + "expect-error no such text\n", false, 2, "expected an error containing \"no such text\""},
        {"wait 0.1\nexpect-error on line 1\n", false, 2, "reported none"},
        {bad + "wait 0.1\nexpect-error on line 1\n", false, 1, "an error was reported"},
        {twice + "wait 0.1\n" + twice, true, 0, ""},
    };
    for (const Row& row : rows) {
        failure_ = {};
        EXPECT_EQ(play(row.script), row.passes) << row.script;
        EXPECT_EQ(failure_.line, row.line) << row.script;
        EXPECT_NE(failure_.message.find(row.says), std::string::npos) << failure_.message;
    }
}

TEST_F(ScriptRunner, TheGameEndingBeforeTheLastStepFails) {
    // "yes" in the menu's exit dialog ends the game with status 0.
    EXPECT_FALSE(play("wait 6.5\nkey back\nwait 0.6\ntap @exitMenu.csb/bg/yes\nwait 1\n"));
    EXPECT_EQ(failure_.line, 5);
    EXPECT_NE(failure_.message.find("the game ended (status 0)"), std::string::npos) << failure_.message;
    EXPECT_TRUE(session_.gameEnded());
}

TEST(TraceWriter, OneJsonLinePerEventAndErrorsCounted) {
    engine::Options options;
    options.silentErrors = true;
    engine::Context context(options);
    const std::string path = context.files.writableDir() + "deep/trace.jsonl";
    desktop::TraceWriter writer(context.trace);
    std::string why;
    ASSERT_TRUE(writer.open(path, why)) << why;
    context.trace.report("music", {engine::Field::str("file", "sounds/bg.mp3"), engine::Field::boolean("loop", true)});
    context.trace.error("missing node \"x\"");
    writer.close();

    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"({"t":0.000,"ev":"music","file":"sounds/bg.mp3","loop":true})",
                         R"({"t":0.000,"ev":"error","text":"missing node \"x\""})"}));
    EXPECT_EQ(writer.errors(), 1);
    EXPECT_EQ(writer.error(0), "missing node \"x\"");
}

}  // namespace
