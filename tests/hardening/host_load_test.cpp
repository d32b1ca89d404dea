// The host layer's thread fires thousands of messages (banner reports of changing heights, every
// rewarded-video code, unknown names, wrong member types, garbage) while the longest walkthrough
// plays on the engine thread. The game must reach the walkthrough's end, every undecodable message
// gives exactly its one error line, every banner report its one "hideAd" from the host's thread,
// and the store ends holding exactly what the last message of each kind said.
// BF_HOST_MESSAGES sets the least number of messages (make soak sends many more); run under the
// tsan preset, the same test shows that no access races.
#include <gtest/gtest.h>
#include <jansson.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "platform/ndk_helper.h"
#include "shell/keys.h"
#include "tests/hardening/game_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

const char* const HideAd = R"({"calling_method_name":"hideAd"})";

int leastMessages() {
    const char* env = std::getenv("BF_HOST_MESSAGES");
    return env && std::atoi(env) > 0 ? std::atoi(env) : 5000;
}

std::string envelope(const std::string& name, const std::string& params) {
    return R"({"calling_method_name":)" + name + (params.empty() ? "" : R"(,"calling_method_params":)" + params) + "}";
}
std::string quoted(const std::string& text) { return "\"" + text + "\""; }
std::string bundle(const std::string& value) { return R"({"bundleid":)" + value + "}"; }

// What the messages delivered so far say the store must hold, read from each text the way the
// host's developers read the contract (not through the bridge's code).
struct Expected {
    int banners = 0, undecodable = 0, ignored = 0, unity = 0;
    bool anyBanner = false;
    int lastHeight = 0;
    bool scaleY = false;
    int lastAvailability = -1;   // the last code 0 or 5, -1 when none came
    std::set<int> videos;

    void note(const std::string& text) {
        json_error_t error;
        json_t* root = json_loadb(text.data(), text.size(), 0, &error);
        if (!root) {
            ++undecodable;
            return;
        }
        json_t* name = json_object_get(root, "calling_method_name");
        json_t* params = json_object_get(root, "calling_method_params");
        json_t* id = json_is_object(params) ? json_object_get(params, "bundleid") : nullptr;
        const std::string called = json_is_string(name) ? json_string_value(name) : "";
        if (!json_is_string(id) || (called != "returnFromBanner" && called != "returnFromUnity")) {
            ++ignored;
        } else if (called == "returnFromBanner") {
            ++banners;
            lastHeight = std::atoi(json_string_value(id));
            scaleY = scaleY || lastHeight >= 1;
        } else {
            ++unity;
            const int code = std::atoi(json_string_value(id));
            if (code == 0 || code == 5) lastAvailability = code;
            if (code >= 10 && code <= 33 && code % 10 <= 3) videos.insert(code);
        }
        json_decref(root);
    }
};

// The stream of messages the host fires: each row a kind of message and how often it comes.
struct Stream {
    std::mt19937 random{20240612};

    std::string next() {
        switch (random() % 10) {
            case 0: case 1: case 2:   // banner reports of changing heights, 0 among them
                return envelope(quoted("returnFromBanner"), bundle(quoted(std::to_string(random() % 181))));
            case 3: case 4: {         // rewarded codes, and codes that mean nothing; 12 and 31 never
                                      // come, so their flags must stay unwritten
                static const int codes[] = {0, 5, 10, 11, 13, 20, 21, 22, 23, 30, 32, 33, 7, 17, 34, -21};
                return envelope(quoted("returnFromUnity"), bundle(quoted(std::to_string(codes[random() % 16]))));
            }
            case 5:                   // names nobody answers
                return envelope(quoted(random() % 2 ? "showAd" : "returnFromBannerX"), bundle(quoted("50")));
            case 6:                   // wrong member types
                switch (random() % 4) {
                    case 0: return envelope("5", bundle(quoted("50")));
                    case 1: return envelope(quoted("returnFromBanner"), bundle("50"));
                    case 2: return envelope(quoted("returnFromUnity"), "[\"21\"]");
                    default: return envelope(quoted("returnFromBanner"), "");
                }
            case 7: {                 // bytes that are not JSON at all
                std::string bytes(1 + random() % 64, '\0');
                for (char& b : bytes) b = char(random());
                return bytes[0] == '{' || bytes[0] == '[' || bytes[0] == '"' ? "x" + bytes : bytes;
            }
            case 8:                   // an envelope cut short
                return envelope(quoted("returnFromBanner"), bundle(quoted("77"))).substr(0, 1 + random() % 60);
            default:                  // deeper than the decoder goes
                return std::string(3000, '[') + std::string(3000, ']');
        }
    }
};

// The host layer's thread: fires the stream until the walkthrough is done and at least `least`
// messages have gone; a walkthrough's own host step goes next in the line and is waited for.
class HostThread {
public:
    HostThread(engine::Context& context, int least) : context_(context), least_(least), thread_([this] { work(); }) {}
    ~HostThread() { finish(); }

    void deliverNow(const std::string& text) {
        std::unique_lock<std::mutex> hold(lock_);
        queued_.push_back(text);
        const long want = ++posted_;
        handled_.wait(hold, [&] { return done_ >= want; });
    }
    void finish() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    const Expected& expected() const { return expected_; }
    int sent() const { return sent_; }

private:
    void work() {
        Stream stream;
        while (!stop_ || sent_ < least_) {
            std::string text;
            bool queued = false;
            {
                std::lock_guard<std::mutex> hold(lock_);
                if (!queued_.empty()) {
                    text = queued_.front();
                    queued_.pop_front();
                    queued = true;
                }
            }
            if (!queued) text = stream.next();
            deliverHostMessage(context_, text);
            expected_.note(text);
            ++sent_;
            if (queued) {
                std::lock_guard<std::mutex> hold(lock_);
                ++done_;
                handled_.notify_all();
            }
            if (sent_ % 64 == 0) std::this_thread::yield();   // a host is bursty, not a spin
        }
    }

    engine::Context& context_;
    const int least_;
    std::atomic<bool> stop_{false};
    int sent_ = 0;
    Expected expected_;
    std::mutex lock_;
    std::condition_variable handled_;
    std::deque<std::string> queued_;
    long posted_ = 0, done_ = 0;
    std::thread thread_;
};

bool isDecodingError(const std::string& line) { return line.rfind("error: on line ", 0) == 0; }

TEST(HostLoad, TheGamePlaysToItsEndAndTheStoreHoldsTheLastOfEachReport) {
    const std::string file = hardening::longestWalkthrough();
    ASSERT_FALSE(file.empty()) << "no walkthrough from the launch in " << BF_WALKTHROUGH_DIR;
    testing_support::TempFolder data;
    hardening::Game game(hardening::quietOptions(data.path()));
    const std::thread::id engineThread = std::this_thread::get_id();

    // The launch's own resets of the banner keys come first: on a device the library is loaded
    // before the host has anything to report.
    game.launch();
    testing::internal::CaptureStderr();
    HostThread host(game.context, leastMessages());
    const hardening::Walk walk = hardening::playWalkthrough(
        game, file, [&](const std::string& text) { host.deliverNow(text); }, isDecodingError);
    host.finish();
    game.driver.frames(3);
    const std::string stderrText = testing::internal::GetCapturedStderr();
    std::istringstream captured(stderrText);
    int stderrLines = 0;
    for (std::string line; std::getline(captured, line); ++stderrLines)
        if (!isDecodingError(line)) std::fprintf(stderr, "%s\n", line.c_str());   // a sanitizer's report

    ASSERT_TRUE(walk.finished) << walk.file << ":" << walk.line << ": " << walk.why;
    const Expected& e = host.expected();
    ASSERT_GT(e.banners, 0);

    EXPECT_EQ(keys::adData.get(), e.lastHeight) << "the last banner report's height";
    EXPECT_EQ(keys::scaleY.get(), e.scaleY);
    if (e.lastAvailability >= 0) {
        EXPECT_EQ(keys::unityAdLoaded.get(), e.lastAvailability == 0) << "the last code 0 or 5 decides";
        EXPECT_EQ(keys::interstitialCanShow.get(), e.lastAvailability == 0 ? 0 : 1);
    }
    for (int group : {10, 20, 30})
        for (int code = group; code < group + 4; ++code) {
            EXPECT_EQ(game.context.store.has(keys::videoViewed(code).name()), e.videos.count(code) == 1)
                << "video" << code << "Viewed";
            if (e.videos.count(code)) {
                EXPECT_TRUE(keys::videoViewed(code).get()) << code;
            }
        }

    size_t decodingErrors = 0;
    for (const std::string& line : game.errors()) decodingErrors += isDecodingError(line);
    EXPECT_EQ(decodingErrors, size_t(e.undecodable)) << "one error per undecodable message";
    EXPECT_EQ(stderrLines, 0) << "none of them printed: the game is quiet";
    EXPECT_EQ(game.errors().size(), decodingErrors) << "and nothing else went wrong";

    int fromHost = 0;
    for (const hardening::HostText& sent : game.hostTexts())
        if (sent.thread != engineThread) {
            ++fromHost;
            EXPECT_EQ(sent.text, HideAd) << "the host's thread sends nothing but hideAd";
        }
    EXPECT_EQ(fromHost, e.banners) << "one hideAd per banner report";

    std::printf("[ figures  ] %d messages under load (%d banner reports, %d rewarded-video reports, %d ignored, %d "
                "undecodable) while %d steps of %s played\n",
                host.sent(), e.banners, e.unity, e.ignored, e.undecodable, walk.steps, walk.file.c_str());
}

}  // namespace
