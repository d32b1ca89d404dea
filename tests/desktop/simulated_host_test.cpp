// The simulated host layer through the real bridge: what it answers, when, and on which thread.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "desktop/session.h"
#include "engine/nodes/scene.h"
#include "platform/ndk_helper.h"
#include "shell/keys.h"
#include "tests/drive/event_log.h"

namespace {

// Sends the game's requests through SendMessageWithParams, steps the session's frames, and checks
// what the simulated host answers. Answers show up as host-in events in the trace and as values
// under keys, while banner and interstitial requests change state read straight from the host. The
// banner height and rewarded code set here are the numbers the tests look for in those answers.
desktop::SessionSettings settings() {
    desktop::SessionSettings s;
    s.bannerHeight = 96;
    s.rewardedCode = 21;
    s.silentErrors = true;
    return s;
}

class SimulatedHost : public ::testing::Test {
protected:
    SimulatedHost() { session_.context().stage.runFirst(engine::Scene::make()); }
    std::vector<std::string> texts(const char* ev) { return events_.texts(ev, "text"); }

    // Declared before events_, which listens to this session's trace: the session is built first
    // and destroyed last.
    desktop::Session session_{settings()};
    drive::EventLog events_{session_.context().trace};
};

TEST_F(SimulatedHost, BannerReportOneGameSecondLaterOnTheHostThread) {
    // The callback writes deliveredOn on the host's thread while the test reads it on its own, so
    // both take this lock.
    std::mutex lock;
    std::thread::id deliveredOn;
    int subscription = session_.context().trace.subscribe([&](const engine::Event& e) {
        std::lock_guard<std::mutex> hold(lock);
        if (e.ev == "host-in") deliveredOn = std::this_thread::get_id();
    });
    SendMessageWithParams("loadAdMobBanner", nullptr);
    // Thirty frames make the second: after 29 there is no report, and the next one brings it.
    session_.frames(29);
    EXPECT_TRUE(texts("host-in").empty()) << "not before a second has passed";
    session_.frames(1);
    EXPECT_EQ(texts("host-in"), (std::vector<std::string>{
                                    R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"96"}})"}));
    EXPECT_EQ(keys::adData.get(), 96);
    EXPECT_TRUE(keys::scaleY.get());
    EXPECT_EQ(texts("host-out").back(), R"({"calling_method_name":"hideAd"})") << "the bridge's reply";
    // The callback holds references to lock and deliveredOn, so it must be gone before they leave
    // scope; the session outlives them.
    session_.context().trace.unsubscribe(subscription);
    std::lock_guard<std::mutex> hold(lock);
    // A default id belongs to no thread, so this shows that the callback did run.
    EXPECT_NE(deliveredOn, std::thread::id());
    EXPECT_NE(deliveredOn, std::this_thread::get_id());
}

TEST_F(SimulatedHost, RewardedVideoAnsweredWithTheCodeOnTheNextFrame) {
    SendMessageWithParams("DisplayUnityRewardedVideoAd", nullptr);
    // The request alone writes nothing; the answer needs a frame.
    EXPECT_FALSE(keys::videoViewed(21).get());
    session_.frame();
    EXPECT_TRUE(keys::videoViewed(21).get());
    EXPECT_FALSE(session_.host().hasPending());
}

TEST_F(SimulatedHost, BannerStripAndAdCards) {
    desktop::SimulatedHost& host = session_.host();
    SendMessageWithParams("showAd", nullptr);
    EXPECT_TRUE(host.bannerShown());
    SendMessageWithParams("hideAd", nullptr);
    EXPECT_FALSE(host.bannerShown());
    SendMessageWithParams("loadAdMobInterstitial", nullptr);
    SendMessageWithParams("callChartBoostInterAd", nullptr);
    // Both request names add to one count, and taking it resets it: 2, then 0.
    EXPECT_EQ(host.takeInterstitials(), 2);
    EXPECT_EQ(host.takeInterstitials(), 0);
}

TEST_F(SimulatedHost, NothingElseIsAnswered) {
    // returnFromBanner is a message the host itself sends, so coming from the game it gets no
    // answer.
    for (const char* name : {"openShop", "returnFromBanner", "RecieveCppMessage"}) SendMessageWithParams(name, nullptr);
    EXPECT_FALSE(session_.host().hasPending());
    EXPECT_FALSE(session_.host().bannerShown());
    EXPECT_EQ(session_.host().takeInterstitials(), 0);
}

TEST_F(SimulatedHost, DeliverWaitsUntilHandledEvenForBadText) {
    session_.host().deliver(R"({"calling_method_name":"returnFromUnity","calling_method_params":{"bundleid":"5"}})");
    EXPECT_EQ(keys::interstitialCanShow.get(), 1) << "written before deliver returned";
    session_.host().deliver("not json");
    ASSERT_EQ(texts("error").size(), 1u);
    // rfind from position 0 matches at the start or nowhere, so this is a prefix check.
    EXPECT_EQ(texts("error")[0].rfind("error: on line 1:", 0), 0u) << texts("error")[0];
}

}  // namespace
