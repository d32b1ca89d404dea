// The event sink: JSON lines, delivery order, re-entrant and concurrent reporting.
#include <gtest/gtest.h>
#include <jansson.h>

#include <thread>
#include <vector>

#include "engine/trace/trace.h"
#include "tests/drive/event_log.h"

using namespace engine;

namespace {

// Each row is compared as exact text, so member order, spacing and the three decimals of t all
// count: 1.23456 has to come out as 1.235.
TEST(Trace, EventsAreCompactJsonLinesWithTimeAndNameFirst) {
    struct Case {
        const char* what;
        double t;
        const char* ev;
        std::vector<Field> fields;
        // Rows that expect real UTF-8 bytes use ordinary literals, because inside a raw literal
        // \xc3 would stay four characters instead of becoming one byte.
        const char* json;
    };
    const Case cases[] = {
        {"no fields", 0, "stop-music", {}, R"({"t":0.000,"ev":"stop-music"})"},
        {"fields keep their order", 1.23456, "store",
         {Field::str("key", "touchState"), Field::str("type", "bool"), Field::boolean("value", true)},
         R"({"t":1.235,"ev":"store","key":"touchState","type":"bool","value":true})"},
        {"integers and numbers", 4, "x", {Field::integ("status", -3), Field::num("value", 0.5)},
         R"({"t":4.000,"ev":"x","status":-3,"value":0.5})"},
        {"strings are escaped", 0, "host-out", {Field::str("text", "{\"a\":\"b\\c\"}\n\t\x01")},
         R"({"t":0.000,"ev":"host-out","text":"{\"a\":\"b\\c\"}\n\t\u0001"})"},
        {"UTF-8 passes through", 0, "error", {Field::str("text", "caf\xc3\xa9")}, "{\"t\":0.000,\"ev\":\"error\",\"text\":\"caf\xc3\xa9\"}"},
        {"a number that is not finite", 0, "x", {Field::num("v", 1.0 / 0.0)}, R"({"t":0.000,"ev":"x","v":null})"},
        // Bytes that are not UTF-8 (from a host step or a file) are written as \xNN, one by one.
        {"a stray byte", 0, "host-in", {Field::str("text", "a\xff\xfe")}, R"({"t":0.000,"ev":"host-in","text":"a\\xff\\xfe"})"},
        {"a sequence cut short", 0, "x", {Field::str("text", "\xc3")}, R"({"t":0.000,"ev":"x","text":"\\xc3"})"},
        {"an overlong form", 0, "x", {Field::str("text", "\xc0\xaf")}, R"({"t":0.000,"ev":"x","text":"\\xc0\\xaf"})"},
        {"a surrogate", 0, "x", {Field::str("text", "\xed\xa0\x80")}, R"({"t":0.000,"ev":"x","text":"\\xed\\xa0\\x80"})"},
        {"beyond U+10FFFF", 0, "x", {Field::str("text", "\xf4\x90\x80\x80")},
         R"({"t":0.000,"ev":"x","text":"\\xf4\\x90\\x80\\x80"})"},
        {"four bytes that are one character", 0, "x", {Field::str("text", "\xf0\x9f\x98\x80")},
         "{\"t\":0.000,\"ev\":\"x\",\"text\":\"\xf0\x9f\x98\x80\"}"},
        {"a key that is not UTF-8", 0, "x", {Field::integ("k\x80", 1)}, R"({"t":0.000,"ev":"x","k\\x80":1})"},
    };
    for (const Case& c : cases) {
        Event e;
        e.t = c.t;
        e.ev = c.ev;
        e.fields = c.fields;
        EXPECT_EQ(e.json(), c.json) << c.what;
        json_error_t error;
        // A second check that does not depend on the expected text: jansson returns null for
        // malformed JSON or invalid UTF-8. json_decref accepts null, so a row that fails here does
        // not stop the rows after it.
        json_t* read = json_loads(e.json().c_str(), 0, &error);
        EXPECT_NE(read, nullptr) << c.what << ": not valid UTF-8 JSON: " << error.text;
        json_decref(read);
    }
}

TEST(Trace, FieldsReadAsTextWhateverTheirType) {
    Event e;
    e.fields = {Field::str("s", "a"), Field::integ("i", 7), Field::boolean("b", false), Field::num("n", 0.25)};
    EXPECT_EQ(e.text("s"), "a");
    EXPECT_EQ(e.text("i"), "7");
    EXPECT_EQ(e.text("b"), "false");
    EXPECT_EQ(e.text("n"), "0.25");
    // text() gives an empty string for an absent field, the same as for a field holding one;
    // find() tells the two apart by returning null.
    EXPECT_EQ(e.text("missing"), "");
    EXPECT_EQ(e.find("missing"), nullptr);
}

TEST(Trace, ObserversSeeEventsInReportOrderEvenWhenTheyReport) {
    Trace trace;
    double now = 2;
    trace.setClock([&] { return now; });
    std::vector<std::string> seen;
    // This observer reports while it is itself being called. It stores the name before reporting,
    // and "nested" does not match the condition, so the chain ends after one extra event.
    trace.subscribe([&](const Event& e) {
        seen.push_back(e.ev);
        if (e.ev == "first") trace.report("nested");
    });
    drive::EventLog recorder(trace);
    trace.report("first");
    trace.report("second");
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "nested", "second"}));
    // "first" was reported without fields, so its text reads as empty; the single entry shows it
    // was recorded once.
    EXPECT_EQ(recorder.texts("first"), (std::vector<std::string>{""}));
    EXPECT_EQ(recorder.events().size(), 3u);
    EXPECT_EQ(recorder.events().front().t, 2);
}

TEST(Trace, ErrorsAreEventsAndCanBeKeptOffStandardError) {
    Trace trace;
    trace.setSilent(true);
    drive::EventLog recorder(trace);
    // Each capture covers one error() call: GetCapturedStderr ends it, so the second half has to
    // start another.
    testing::internal::CaptureStderr();
    trace.error("cannot read \"x.csb\"");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Silence holds back the printed line only; observers still get the event. The quotes are bare
    // here because escaping belongs to json(), not to the stored field.
    EXPECT_EQ(recorder.texts("error", "text"), (std::vector<std::string>{"cannot read \"x.csb\""}));

    trace.setSilent(false);
    testing::internal::CaptureStderr();
    trace.error("one line");
    // The printed form is the bare message and one newline, not the JSON line.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "one line\n");
}

TEST(Trace, ReportsFromTwoThreadsAllArriveOnce) {
    Trace trace;
    drive::EventLog recorder(trace);
    // Adding and removing an observer before the threads start must leave the recorder's own
    // subscription working.
    int unsubscribed = trace.subscribe([](const Event&) {});
    trace.unsubscribe(unsubscribed);
    auto burst = [&](const char* ev) {
        // Each thread numbers its own reports from 0 to 1999, so a lost, doubled or swapped event
        // shows up as a wrong number.
        for (int i = 0; i < 2000; ++i) trace.report(ev, {Field::integ("i", i)});
    };
    std::thread other(burst, "host");
    burst("engine");
    // The recorder is read only after the join, when neither thread can still be reporting.
    other.join();
    for (const char* ev : {"host", "engine"}) {
        auto numbers = recorder.texts(ev, "i");
        // The size is asserted first so that the loop below cannot index past the end. Only the
        // order within one thread is checked; how the two interleave is left open.
        ASSERT_EQ(numbers.size(), 2000u) << ev;
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(numbers[i], std::to_string(i)) << ev << " keeps its order";
    }
}

}  // namespace
