// Messages out: the envelope the host receives.
#include <gtest/gtest.h>

#include "engine/values/value.h"
#include "tests/platform/bridge_fixture.h"

namespace {

// JSON texts compared as values: member order carries no meaning.
bool sameJson(const std::string& a, const std::string& b) {
    // json_loads gives null for text that does not parse, and the check below turns that into
    // false, so broken JSON equals nothing, not even itself. json_decref accepts null, so both
    // results can be released without a test.
    json_t* x = json_loads(a.c_str(), 0, nullptr);
    json_t* y = json_loads(b.c_str(), 0, nullptr);
    const bool same = x && y && json_equal(x, y);
    json_decref(x);
    json_decref(y);
    return same;
}

engine::Value* bundle() {
    engine::Value* params = engine::Value::makeDictionary();
    params->set("bundleid", engine::Value::makeText("loadADMob"));
    return params;
}

}  // namespace

class OutgoingMessages : public BridgeFixture {
protected:
    // Strips the method name from the one text sent. No text, several texts or another method come
    // back as a bracketed note, so the caller's comparison fails and prints the reason.
    std::string sentText() {
        const auto texts = hostTexts();
        if (texts.size() != 1) return "(" + std::to_string(texts.size()) + " texts)";
        const std::string prefix = "RecieveCppMessage ";
        return texts[0].rfind(prefix, 0) == 0 ? texts[0].substr(prefix.size()) : "(wrong method) " + texts[0];
    }
};

TEST_F(OutgoingMessages, NoParamsGivesTheNameOnly) {
    SendMessageWithParams("hideAd", nullptr);
    EXPECT_EQ(sentText(), R"({"calling_method_name":"hideAd"})");
    // The trace holds the envelope alone, without the method name that sentText() has to strip.
    EXPECT_EQ(events_.texts("host-out", "text"), std::vector<std::string>{R"({"calling_method_name":"hideAd"})"});
}

TEST_F(OutgoingMessages, ParamsBecomeTheParamsMember) {
    SendMessageWithParams("loadAdMobInterstitial", bundle());
    const std::string text = sentText();
    EXPECT_TRUE(sameJson(text, R"({"calling_method_name":"loadAdMobInterstitial","calling_method_params":{"bundleid":"loadADMob"}})"))
        << text;
    // None of the names and values here holds a space, so one found would be padding between JSON
    // tokens.
    EXPECT_EQ(text.find(' '), std::string::npos) << "compact: " << text;
}

TEST_F(OutgoingMessages, NonAsciiIsEscaped) {
    SendMessageWithParams("h\xC3\xA9llo\xF0\x9F\xA7\xB5", nullptr);   // "héllo" and an emoji
    const std::string text = sentText();
    EXPECT_EQ(text, R"({"calling_method_name":"h\u00E9llo\uD83E\uDDF5"})");
    for (unsigned char c : text) EXPECT_LT(c, 0x80);
}

// Valid params do not make up for an empty name: neither the host nor the trace sees a message.
TEST_F(OutgoingMessages, EmptyNameSendsNothing) {
    SendMessageWithParams("", bundle());
    EXPECT_TRUE(hostTexts().empty());
    EXPECT_EQ(events_.count("host-out"), 0u);
}

TEST_F(OutgoingMessages, ValuesConvertByKind) {
    engine::Value* params = engine::Value::makeDictionary();
    engine::Value* list = engine::Value::makeArray();
    list->append(engine::Value::makeText("a"));
    list->append(engine::Value::makeNumber(3));   // no JSON form: left out of the array
    // An empty dictionary has a JSON form, {}, so it stays while the number before it goes. The
    // array closes up to ["a",{}], with no null in the gap.
    list->append(engine::Value::makeDictionary());
    params->set("list", list);
    params->set("count", engine::Value::makeNumber(2));   // left out of the object
    params->set("empty", engine::Value::makeDictionary());
    SendMessageWithParams("m", params);
    EXPECT_TRUE(sameJson(sentText(), R"({"calling_method_name":"m","calling_method_params":{"list":["a",{}],"empty":{}}})"))
        << sentText();
}

// A bare number is treated like one inside a container: the member is left out rather than set to
// null, and the message equals one sent with nullptr.
TEST_F(OutgoingMessages, ParamsWithoutJsonFormLeaveTheMemberOut) {
    SendMessageWithParams("m", engine::Value::makeNumber(1));
    EXPECT_EQ(sentText(), R"({"calling_method_name":"m"})");
}

TEST_F(OutgoingMessages, ParamsStayTheCallers) {
    engine::Value* params = bundle();
    // This hold keeps params alive past the call, so owners() can still be read afterwards. The
    // count is taken after it, so an equal count later means the send kept no ownership and gave
    // none away.
    params->hold();
    const int owners = params->owners();
    SendMessageWithParams("loadAdMobBanner", params);
    EXPECT_EQ(params->owners(), owners);
    params->release();
}

TEST_F(OutgoingMessages, WithoutAHostTheMessageIsDropped) {
    // With no backend hostTexts() would be empty anyway, so the trace counts carry the proof: the
    // message is dropped without a sent event and without an error.
    context_.host.setBackend(nullptr);
    SendMessageWithParams("hideAd", nullptr);
    EXPECT_TRUE(hostTexts().empty());
    EXPECT_EQ(events_.count("host-out"), 0u) << "nothing went out, so the trace shows nothing sent";
    EXPECT_EQ(events_.count("error"), 0u);
}
