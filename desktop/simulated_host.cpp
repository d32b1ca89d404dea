/*
 * Turns the game's requests into timed replies and hands them back on a second thread. receive
 * puts a reply in replies_, pump moves those that are due to deliver, and deliver queues the text
 * in inbox_ and sleeps until work() has passed it to the entry. lock_ guards both queues, the
 * counters and the stop flag, and is released while the entry runs.
 */
#include "desktop/simulated_host.h"

#include <jansson.h>

#include "engine/engine.h"

namespace desktop {

namespace {

constexpr double BannerDelay = 1.0;   // game seconds from the request to the report

std::string messageName(const std::string& envelope) {
    // Text that does not parse gives a null root, which the jansson calls below accept, so the
    // result is an empty name and receive ignores it.
    json_t* root = json_loadb(envelope.data(), envelope.size(), 0, nullptr);
    json_t* name = json_object_get(root, "calling_method_name");
    std::string out = json_is_string(name) ? json_string_value(name) : "";
    json_decref(root);
    return out;
}

// The code travels as a string: 72 becomes "bundleid":"72". The name is put in unescaped, so it
// must need no JSON escaping.
std::string report(const char* name, int code) {
    return std::string(R"({"calling_method_name":")") + name + R"(","calling_method_params":{"bundleid":")" +
           std::to_string(code) + "\"}}";
}

}  // namespace

// thread_ is declared last in the class, so everything work() uses exists before the thread
// starts.
SimulatedHost::SimulatedHost(int bannerHeight, int rewardedCode, Entry entry)
    : bannerHeight_(bannerHeight), rewardedCode_(rewardedCode), entry_(std::move(entry)), thread_([this] { work(); }) {}

SimulatedHost::~SimulatedHost() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void SimulatedHost::receive(const std::string& envelope) {
    const std::string name = messageName(envelope);
    const double now = engine::get().stage.time();
    if (name == "loadAdMobBanner") schedule(now + BannerDelay, report("returnFromBanner", bannerHeight_));
    else if (name == "showAd") bannerShown_ = true;
    else if (name == "hideAd") bannerShown_ = false;
    else if (name == "loadAdMobInterstitial" || name == "callChartBoostInterAd") ++interstitials_;
    else if (name == "DisplayUnityRewardedVideoAd") schedule(now, report("returnFromUnity", rewardedCode_));
}

void SimulatedHost::schedule(double due, const std::string& text) {
    std::lock_guard<std::mutex> hold(lock_);
    replies_.push_back({due, text});
}

// Must not be called on the host thread, which would then wait for itself.
void SimulatedHost::deliver(const std::string& text) {
    std::unique_lock<std::mutex> hold(lock_);
    inbox_.push_back(text);
    // A ticket: if this is text 5, the wait ends when finished_ reaches 5. One worker taking texts
    // in order makes the count enough.
    const long mine = ++posted_;
    wake_.notify_all();
    handled_.wait(hold, [&] { return finished_ >= mine; });
}

void SimulatedHost::pump(double now) {
    // A hair under the due time still counts: frame steps add up in floating point.
    constexpr double Slack = 1e-6;
    for (;;) {
        std::string text;
        {
            std::lock_guard<std::mutex> hold(lock_);
            // Searched from the start each time, because the last delivery may have added replies.
            // The earliest scheduled of the due ones goes first, even if another has a lower due
            // time.
            auto due = replies_.begin();
            while (due != replies_.end() && due->due > now + Slack) ++due;
            if (due == replies_.end()) return;
            text = due->text;
            replies_.erase(due);
        }
        deliver(text);
    }
}

bool SimulatedHost::hasPending() const {
    std::lock_guard<std::mutex> hold(lock_);
    return !replies_.empty();
}

void SimulatedHost::work() {
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
        wake_.wait(hold, [&] { return stopping_ || !inbox_.empty(); });
        if (inbox_.empty()) return;   // stopping, with nothing left to deliver
        std::string text = std::move(inbox_.front());
        inbox_.pop_front();
        // receive may schedule a reply from inside the entry, and that takes lock_ too.
        hold.unlock();
        entry_(text);                 // the bridge may call back into receive ("hideAd")
        hold.lock();
        ++finished_;
        handled_.notify_all();
    }
}

}  // namespace desktop
