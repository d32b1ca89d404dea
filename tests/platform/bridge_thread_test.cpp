// The host delivers its reports on its own thread while the engine thread runs frames and screens
// read the same keys. The bridge takes no lock; the store is what makes this safe (run it under
// the tsan preset to see it).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/nodes/scene.h"
#include "shell/keys.h"
#include "tests/platform/bridge_fixture.h"

class BridgeThreads : public BridgeFixture {};

TEST_F(BridgeThreads, HostThreadWritesWhileTheEngineThreadReads) {
    const int reports = 200;
    context_.stage.runFirst(engine::Scene::make());
    std::atomic<bool> done{false};
    std::thread host([&] {
        for (int i = 1; i <= reports; ++i) {
            deliverHostMessage(context_, R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":")" +
                               std::to_string(i) + "\"}}");
            deliverHostMessage(context_, R"({"calling_method_name":"returnFromUnity","calling_method_params":{"bundleid":"2)" +
                               std::to_string(i % 4) + "\"}}");
        }
        done = true;
    });
    int lastSeen = 0;
    bool wentBackwards = false;
    while (!done) {
        const int height = keys::adData.get();
        if (height < lastSeen) wentBackwards = true;
        lastSeen = height;
        keys::scaleY.get();
        keys::videoViewed(22).get();
        context_.stage.frame();
    }
    host.join();

    EXPECT_FALSE(wentBackwards) << "the writes of one thread are seen in their order";
    EXPECT_EQ(keys::adData.get(), reports);
    EXPECT_TRUE(keys::scaleY.get());
    for (int code : {20, 21, 22, 23}) EXPECT_TRUE(keys::videoViewed(code).get()) << code;
    EXPECT_EQ(hostTexts().size(), static_cast<size_t>(reports)) << "one hideAd per banner report";
}
