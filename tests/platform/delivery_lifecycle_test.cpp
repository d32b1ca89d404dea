// The host delivers on its own threads whenever it likes, also while the game is being destroyed
// and after: a delivery holds the game until it is done, destroy waits for it, and a message that
// finds no game is dropped with a line. Run it under ThreadSanitizer (make test-tsan).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/bobbinfair.h"
#include "platform/embedding.h"
#include "tests/platform/embedding_fixture.h"

TEST(Deliveries, EightHostThreadsAroundAThousandCreatesAndDestroys) {
    const int cycles = std::getenv("BF_DELIVERY_CYCLES") ? std::atoi(std::getenv("BF_DELIVERY_CYCLES")) : 1000;
    // One store for every cycle, in memory when the machine has a memory folder: each destroy
    // waits for the store's last write to reach the disk, and that is not what is tested here.
    std::string folder = std::filesystem::exists("/dev/shm") ? "/dev/shm/bf-deliveries-XXXXXX"
                                                             : (std::filesystem::temp_directory_path() / "bf-deliveries-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    std::atomic<bool> done{false};
    std::atomic<long> delivered{0};
    std::atomic<int> replies{0};
    std::vector<std::thread> hosts;
    const std::string said = embedding::stderrOf([&] {
        for (int i = 0; i < 8; ++i)
            hosts.emplace_back([&, i] {
                const std::string banner = R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":")" +
                                           std::to_string(40 + i) + "\"}}";
                while (!done) {
                    bobbinfair_deliver(runningGame(), banner.c_str());
                    ++delivered;
                    std::this_thread::sleep_for(std::chrono::microseconds(50));   // a host between reports
                }
            });
        bobbinfair_settings settings{};
        settings.struct_size = sizeof settings;
        settings.width = 64;
        settings.height = 96;
        settings.quiet = 1;
        settings.writable_dir = folder.c_str();
        settings.host.user = &replies;
        settings.host.message = [](void* user, const char*) { ++*static_cast<std::atomic<int>*>(user); };
        for (int cycle = 0; cycle < cycles; ++cycle) {
            bobbinfair_game* game = bobbinfair_create(&settings);
            ASSERT_NE(game, nullptr) << "cycle " << cycle;
            if (cycle % 100 == 0) {
                bobbinfair_start(game);
                bobbinfair_frame(game, cycle, nullptr, 0);
            }
            bobbinfair_destroy(game);
        }
        done = true;
        for (std::thread& host : hosts) host.join();
    });
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    EXPECT_GT(delivered.load(), 0);
    EXPECT_GT(replies.load(), 0) << "some deliveries found a game and were answered";
    // What reached no game was said in the bridge's own line, repeats summed up; nothing else.
    for (size_t at = 0; at < said.size();) {
        const size_t end = said.find('\n', at);
        const std::string line = said.substr(at, end - at);
        EXPECT_TRUE(line.find("no game running") != std::string::npos || line.find("more times") != std::string::npos)
            << line;
        at = end == std::string::npos ? said.size() : end + 1;
    }
}
