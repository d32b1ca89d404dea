// Host reports in, store writes and replies out.
#include <gtest/gtest.h>

#include <regex>

#include "engine/nodes/node.h"
#include "shell/banner_height.h"

#include "tests/platform/bridge_fixture.h"

namespace {

// The reply as the fixture keeps it: the method name, a space, then the text.
const std::string HideAd = "RecieveCppMessage {\"calling_method_name\":\"hideAd\"}";

// The bundle is pasted in as raw JSON, so the caller brings the quotes: R"("21")" makes a string
// and "21" makes a number, which the table expects to be ignored.
std::string unity(const std::string& bundle) {
    return R"({"calling_method_name":"returnFromUnity","calling_method_params":{"bundleid":)" + bundle + "}}";
}
std::string banner(const std::string& bundle) {
    return R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":)" + bundle + "}}";
}

// One message and all it may cause. The writes and replies are compared whole, so an extra one, a
// missing one or a different order fails the row.
struct Incoming {
    const char* what;
    std::string message;
    std::vector<std::string> writes;
    std::vector<std::string> replies;
    // Set for text that does not parse as JSON. Valid JSON that means nothing to the bridge leaves
    // it false: such a message is dropped without an error.
    bool errorLine = false;
};

// Bundle ids are read as text and turned into numbers. " +13abc" skips the space, takes the sign,
// reads 13 and stops at the a, so video13Viewed is written; "x" has no digits and acts as code 0.
// A banner height is first brought into range and then judged: "-5" becomes 0, so scaleY is not
// written, while "960" becomes 959 and writes it. A height of 0 still gets its hideAd reply, but a
// report whose bundleid is missing or not a string gets none.
const std::vector<Incoming> incoming = {
    {"rewarded video available", unity(R"("0")"), {"unityAdLoaded=true", "interstitialCanShow=0"}, {}},
    {"rewarded video gone", unity(R"("5")"), {"unityAdLoaded=false", "interstitialCanShow=1"}, {}},
    {"video 21 watched: that flag only", unity(R"("21")"), {"video21Viewed=true"}, {}},
    {"first video code", unity(R"("10")"), {"video10Viewed=true"}, {}},
    {"last video code", unity(R"("33")"), {"video33Viewed=true"}, {}},
    {"code between the video groups", unity(R"("17")"), {}, {}},
    {"code past the last group", unity(R"("34")"), {}, {}},
    {"unknown code 7", unity(R"("7")"), {}, {}},
    {"text without digits counts as 0", unity(R"("x")"), {"unityAdLoaded=true", "interstitialCanShow=0"}, {}},
    {"atoi grammar: space, sign, digits, rest", unity(R"(" +13abc")"), {"video13Viewed=true"}, {}},
    {"negative code", unity(R"("-21")"), {}, {}},
    {"video code as a JSON number", unity("21"), {}, {}},
    {"banner reported", banner(R"("96")"), {"adData=96", "scaleY=true"}, {HideAd}},
    {"banner of height 1", banner(R"("1")"), {"adData=1", "scaleY=true"}, {HideAd}},
    {"banner of height 0 keeps scaleY", banner(R"("0")"), {"adData=0"}, {HideAd}},
    // Heights are kept to the 960-pixel screen: 0 up to one row below its height.
    {"negative banner height is 0", banner(R"("-5")"), {"adData=0"}, {HideAd}},
    {"a banner as high as the screen", banner(R"("960")"), {"adData=959", "scaleY=true"}, {HideAd}},
    {"height above the int range", banner(R"("99999999999")"), {"adData=959", "scaleY=true"}, {HideAd}},
    {"height below the int range", banner(R"("-99999999999")"), {"adData=0"}, {HideAd}},
    {"banner height as a JSON number", banner("96"), {}, {}},
    {"banner without params", R"({"calling_method_name":"returnFromBanner"})", {}, {}},
    {"banner with array params", R"({"calling_method_name":"returnFromBanner","calling_method_params":["96"]})", {}, {}},
    {"banner params without bundleid", R"({"calling_method_name":"returnFromBanner","calling_method_params":{}})", {}, {}},
    {"other members are ignored",
     R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"50","x":1},"y":[]})",
     {"adData=50", "scaleY=true"}, {HideAd}},
    {"emoji in the params", R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"50","n":"🧵"}})",
     {"adData=50", "scaleY=true"}, {HideAd}},
    {"emoji in the name: unknown name", R"({"calling_method_name":"returnFromBanner🧵","calling_method_params":{"bundleid":"50"}})", {}, {}},
    {"unknown name", R"({"calling_method_name":"showAd","calling_method_params":{"bundleid":"50"}})", {}, {}},
    {"no name", R"({"calling_method_params":{"bundleid":"50"}})", {}, {}},
    {"name not a string", R"({"calling_method_name":5,"calling_method_params":{"bundleid":"50"}})", {}, {}},
    {"an array, not an envelope", R"(["returnFromBanner"])", {}, {}},
    {"text that is not JSON", "returnFromBanner 96", {}, {}, true},
    {"empty text", "", {}, {}, true},
    {"truncated envelope", R"({"calling_method_name":"returnFromBanner")", {}, {}, true},
};

}  // namespace

class IncomingMessages : public BridgeFixture {};

TEST_F(IncomingMessages, EachReportWritesItsKeysAndRepliesAsListed) {
    bannerRoom::publishScreenPixels();  // as the launch does, on the engine's thread
    for (const auto& row : incoming) {
        // All rows share one context, so both records are emptied first. The store itself keeps
        // its values: two rows running expect adData=50, so writing an unchanged value has to show
        // in the trace as well.
        events_.clear();
        hostTexts_.clear();
        // Only the delivery is captured, and the capture ends before the checks. Googletest allows
        // one stderr capture at a time, so each row has to finish its own.
        testing::internal::CaptureStderr();
        deliverHostMessage(context_, row.message);
        const std::string stderrText = testing::internal::GetCapturedStderr();

        EXPECT_EQ(storeWrites(), row.writes) << row.what;
        EXPECT_EQ(hostTexts(), row.replies) << row.what;
        // The incoming text is recorded as it came, even when it is empty or cannot be parsed.
        EXPECT_EQ(events_.texts("host-in", "text"), std::vector<std::string>{row.message}) << row.what;
        // The context is quiet: the line is counted in the trace, never printed.
        EXPECT_EQ(stderrText, "") << row.what;
        if (row.errorLine) {
            const std::vector<std::string> errors = events_.texts("error", "text");
            // Stops here unless there is exactly one error, as the next check reads errors[0].
            ASSERT_EQ(errors.size(), 1u) << row.what;
            // regex_match has to cover the whole text, and the last part takes no line break, so a
            // message running over two lines fails.
            EXPECT_TRUE(std::regex_match(errors[0], std::regex("error: on line [0-9]+: [^\n]+"))) << row.what << ": "
                                                                                               << errors[0];
        } else {
            EXPECT_EQ(events_.count("error"), 0u) << row.what;
        }
    }
}

TEST_F(IncomingMessages, ReportsAreReadByTheNextKeyRead) {
    // Starts from a known false, so the first check shows that a height of 0 does not set the
    // flag.
    context_.store.setBool("scaleY", false);
    deliverHostMessage(context_, banner(R"("0")"));
    EXPECT_FALSE(context_.store.getBool("scaleY"));
    // The default of -1 tells a stored 0 from a key that was not written.
    EXPECT_EQ(context_.store.getInt("adData", -1), 0);
    deliverHostMessage(context_, banner(R"("120")"));
    deliverHostMessage(context_, banner(R"("0")"));   // a later height 0 does not take the banner away
    EXPECT_TRUE(context_.store.getBool("scaleY"));
    EXPECT_EQ(context_.store.getInt("adData", -1), 0);
}

// A delivery reaches the game it was handed, never whichever context is current: its report goes
// into that game's store and its reply to that game's host.
TEST_F(IncomingMessages, AReportGoesToTheGameItWasHandedWhileAnotherIsCurrent) {
    // Made after context_, so this is the current game while both messages are handed to context_.
    engine::Context later(options());
    deliverHostMessage(context_, R"({"calling_method_name":"returnFromUnity","calling_method_params":{"bundleid":"22"}})");
    deliverHostMessage(context_, banner(R"("96")"));
    EXPECT_TRUE(context_.store.getBool("video22Viewed", false));
    // Asks whether the key exists at all, since reading it with a default would hide a stray write
    // of false.
    EXPECT_FALSE(later.store.has("video22Viewed"));
    EXPECT_EQ(events_.count("host-in"), 2u);
    ASSERT_EQ(hostTexts().size(), 1u);
    EXPECT_NE(hostTexts()[0].find("hideAd"), std::string::npos);
}

// Registers a callback under the very name the message carries, so a bridge that looked names up
// in the selector list would call it.
TEST_F(IncomingMessages, RegisteredCallbacksAreNotCalled) {
    struct Target : engine::Node {
        void hit(engine::Node*, void*) { ++hits; }
        int hits = 0;
    };
    Target* target = new Target();
    // The cast gives the Target method the general selector type, which is sound because the node
    // registered with it really is a Target.
    NDKHelper::AddSelector("bannerSel", "returnFromBanner", static_cast<NDKCallbackNode::Selector>(&Target::hit), target);
    deliverHostMessage(context_, banner(R"("96")"));
    EXPECT_EQ(target->hits, 0);
    // Emptied before the release, so that no entry is left pointing at a node that may be gone.
    NDKHelper::selectorList.clear();
    target->release();
}
