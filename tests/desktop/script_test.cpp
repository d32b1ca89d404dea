// Walkthrough scripts: every step form, comments, and the line number of the first bad line.
#include <gtest/gtest.h>

#include <sstream>

#include "desktop/script.h"

using desktop::Step;
using Kind = desktop::Step::Kind;

namespace {

// The checks here use EXPECT because an ASSERT macro returns without a value and so can't stand in
// a function that returns one. On a parse failure the caller still gets whatever steps were filled
// in, so callers assert the size before they index.
std::vector<Step> parsed(const std::string& text) {
    std::vector<Step> steps;
    desktop::ScriptError error;
    EXPECT_TRUE(desktop::parseScript(text, steps, error)) << error.line << ": " << error.message;
    return steps;
}

struct GoodLine {
    const char* line;
    Kind kind;
    const char* from;    // Target::text(), "" when none
    const char* to;
    const char* text;
};

TEST(Script, EveryStepForm) {
    const GoodLine rows[] = {
        {"tap 320,480", Kind::Tap, "320,480", "", ""},
        {"tap @exitMenu.csb/bg/yes", Kind::Tap, "@exitMenu.csb/bg/yes", "", ""},
        {"down 10.5,-2", Kind::Down, "10.5,-2", "", ""},
        {"move @soap", Kind::Move, "@soap", "", ""},
        {"up @a/b", Kind::Up, "@a/b", "", ""},
        {"cancel 0,0", Kind::Cancel, "0,0", "", ""},
        {"drag @soap 100,200", Kind::Drag, "@soap", "100,200", ""},
        {"host {\"calling_method_name\":\"returnFromUnity\"}", Kind::Host, "", "",
         "{\"calling_method_name\":\"returnFromUnity\"}"},
        {"background", Kind::Background, "", "", ""},
        {"foreground", Kind::Foreground, "", "", ""},
        {"shot out/menu.png", Kind::Shot, "", "", "out/menu.png"},
        {"dump out/menu.json", Kind::Dump, "", "", "out/menu.json"},
        {"expect-scene MainMenu", Kind::ExpectScene, "", "", "MainMenu"},
        {"expect-error cannot read \"scene3.csb\"", Kind::ExpectError, "", "", "cannot read \"scene3.csb\""},
    };
    for (const GoodLine& row : rows) {
        // Each row is parsed as a script of its own, so its step must be the single one at index
        // 0. The size check is an ASSERT, since steps[0] on an empty vector would be undefined
        // behaviour; it ends the whole test at that row.
        std::vector<Step> steps = parsed(row.line);
        ASSERT_EQ(steps.size(), 1u) << row.line;
        const Step& step = steps[0];
        EXPECT_EQ(step.kind, row.kind) << row.line;
        // An empty from or to means the row claims nothing about that target, so it is skipped
        // rather than compared with "".
        if (*row.from) {
            EXPECT_EQ(step.from.text(), row.from) << row.line;
        }
        if (*row.to) {
            EXPECT_EQ(step.to.text(), row.to) << row.line;
        }
        // Unlike the targets, the text is compared for every row: a step that takes no text must
        // leave it empty. For host and expect-error it is the rest of the line, with its quotes
        // and spaces kept.
        EXPECT_EQ(step.text, row.text) << row.line;
    }
}

TEST(Script, WaitsDragStepsAndKeys) {
    // Each line gives one step, so index n is line n + 1. The two drag lines differ just in the
    // trailing count, which separates the default from a given number.
    std::vector<Step> steps = parsed("wait 0.5\ndrag 1,2 3,4\ndrag 1,2 3,4 25\nkey back\nkey escape\nkey backspace\n");
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_DOUBLE_EQ(steps[0].seconds, 0.5);
    EXPECT_EQ(steps[1].steps, 10) << "the default";
    EXPECT_EQ(steps[2].steps, 25);
    EXPECT_EQ(steps[3].key, engine::Key::Back);
    EXPECT_EQ(steps[4].key, engine::Key::Back) << "Escape is the Back key";
    EXPECT_EQ(steps[5].key, engine::Key::Backspace);
    EXPECT_FLOAT_EQ(steps[1].to.point.x, 3);
    EXPECT_FLOAT_EQ(steps[1].to.point.y, 4);
}

TEST(Script, CommentsBlankLinesAndLineNumbers) {
    std::vector<Step> steps = parsed(
        "# a walkthrough\n"
        "\n"
        "   wait 1   # settle\n"
        "host {\"calling_method_name\":\"x#y\"}  # a # inside the JSON text stays\n"
        "\ttap 1,1\r\n");
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[1].line, 4);
    // A # inside a JSON string is data, while the one after the closing brace starts a comment.
    // The blanks before that comment are dropped too.
    EXPECT_EQ(steps[1].text, "{\"calling_method_name\":\"x#y\"}");
    EXPECT_EQ(steps[2].line, 5);
    // The leading tab and the carriage return before the newline are both stripped, otherwise this
    // tap would not parse.
    EXPECT_EQ(steps[2].kind, Kind::Tap);
}

struct BadLine {
    // A std::string, because one row holds a zero byte and is built with its explicit length of
    // 13. Kept as a plain C string it would end at "wait 2.5", which is a valid line.
    std::string line;
    const char* says;   // part of the message
};

TEST(Script, BadLinesStopAtTheirLineNumber) {
    const BadLine rows[] = {
        {"jump 1,1", "unknown step \"jump\""},
        {"wait", "wait expects SECONDS"},
        {"wait soon", "not a number of seconds"},
        {"wait -1", "not a number of seconds"},
        {"wait 71582789", "not a number of seconds from 0 to 86400"},   // its frames overflow an int
        {std::string("wait 2.5\0junk", 13), "the line holds the control character 0x00"},
        {"tap @a/b\x1b[2J", "control character 0x1b"},
        {"foreg\round", "control character 0x0d"},   // a carriage return only ends a line
        {"wait " + std::string(100, '9'), "(100 bytes)"},   // a message quotes a long word cut short
        {"wait 1 2", "wait expects SECONDS"},
        {"tap", "tap expects one TARGET"},
        {"tap 320", "not a target"},
        {"tap 320,", "not a target"},
        {"tap x,1", "not a target"},
        {"tap @", "not a node path"},
        {"tap @a//b", "not a node path"},
        {"tap @a/", "not a node path"},
        {"tap @a\"#b", "not a node path"},
        {"drag 1,1", "drag expects TARGET TARGET [STEPS]"},
        {"drag 1,1 2,2 0", "not a number of steps"},
        {"drag 1,1 2,2 2.5", "not a number of steps"},
        {"key home", "unknown key \"home\""},
        {"host", "host expects the JSON text"},
        {"host   # only a comment", "host expects the JSON text"},
        {"background now", "nothing after it"},
        {"shot", "shot expects a FILE"},
        {"expect-scene", "a scene NAME"},
        {"expect-error  ", "expect-error expects the TEXT"},
    };
    for (const BadLine& row : rows) {
        std::vector<Step> steps;
        desktop::ScriptError error;
        // The bad line is placed third, behind a good step and a comment, so a count of steps
        // instead of lines would give 2. The good line after it shows that the error stays at 3
        // and does not move on to the end of the script.
        const std::string text = std::string("wait 1\n# fine so far\n") + row.line + "\nwait 1\n";
        EXPECT_FALSE(desktop::parseScript(text, steps, error)) << row.line;
        EXPECT_EQ(error.line, 3) << row.line;
        // A substring search, so the message may say more than the row lists; the row pins down
        // which rule refused the line.
        EXPECT_NE(error.message.find(row.says), std::string::npos) << row.line << " -> " << error.message;
    }
}

// A line is read no further than its limit: a huge host line is refused at its line, before the
// rest of it (or of the file) is read.
TEST(Script, ALineBeyondItsLimitIsRefusedAtItsLine) {
    // "host " takes 5 bytes, so this line is exactly MaxLineBytes long without its newline. It
    // must still be accepted; the same line with one more x must not.
    const std::string longest = "host " + std::string(desktop::MaxLineBytes - 5, 'x');
    std::vector<Step> steps;
    desktop::ScriptError error;
    EXPECT_TRUE(desktop::parseScript("wait 1\n" + longest + "\n", steps, error)) << error.message;
    // The stream overload is used here so that the test can ask afterwards how far the parser has
    // read.
    std::istringstream huge("wait 1\n" + longest + "x\nwait 1\n");
    steps.clear();
    EXPECT_FALSE(desktop::parseScript(huge, steps, error));
    EXPECT_EQ(error.line, 2);
    EXPECT_NE(error.message.find("longer than 1048576 bytes"), std::string::npos) << error.message;
    // The input is 7 + (MaxLineBytes + 1) + 1 + 7 bytes, which is MaxLineBytes + 16, so the bound
    // is its full length.
    EXPECT_LT(huge.tellg(), std::streampos(desktop::MaxLineBytes + 16)) << "the rest is not read";
}

}  // namespace
