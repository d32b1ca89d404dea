#pragma once
// The simulated host layer: answers the game's messages the way the app's host code does, through
// the game's message entry, on a thread of its own.
//
//   "loadAdMobBanner"              -> one game second later "returnFromBanner" with the banner height
//   "showAd" / "hideAd"            -> the stand-in banner strip is shown / hidden
//   "loadAdMobInterstitial",
//   "callChartBoostInterAd"        -> a stand-in ad card is due (the window shows it)
//   "DisplayUnityRewardedVideoAd"  -> "returnFromUnity" with the rewarded code, once the frame is over
//
// Nothing else is answered. Replies fall due on the game clock and are delivered when the runner
// pumps the host after a frame; each delivery runs on the host thread while the engine thread
// waits, so a run plays the same way every time.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>


namespace desktop {

class SimulatedHost {
public:
    using Entry = std::function<void(const std::string& text)>;   // the game's message entry
    SimulatedHost(int bannerHeight, int rewardedCode, Entry entry);
    ~SimulatedHost();
    SimulatedHost(const SimulatedHost&) = delete;
    SimulatedHost& operator=(const SimulatedHost&) = delete;

    // One envelope from the game. Reached from whichever thread sends (the engine's, or the host's
    // own for the bridge's reply).
    void receive(const std::string& envelope);

    // Delivers `text` to the native entry on the host thread; returns once it has been handled.
    void deliver(const std::string& text);
    // Delivers, in order, every reply due at game time `now`.
    void pump(double now);
    bool hasPending() const;

    bool bannerShown() const { return bannerShown_.load(); }
    int takeInterstitials() { return interstitials_.exchange(0); }   // ad cards asked for since last

private:
    struct Reply {
        double due;
        std::string text;
    };
    void work();
    void schedule(double due, const std::string& text);

    const int bannerHeight_;
    const int rewardedCode_;
    const Entry entry_;
    mutable std::mutex lock_;
    std::condition_variable wake_, handled_;
    std::deque<std::string> inbox_;       // texts the host thread is to deliver
    long posted_ = 0, finished_ = 0;
    bool stopping_ = false;
    std::vector<Reply> replies_;          // answers not yet due, in the order they were sent
    std::atomic<bool> bannerShown_{false};
    std::atomic<int> interstitials_{0};
    std::thread thread_;
};

}  // namespace desktop
