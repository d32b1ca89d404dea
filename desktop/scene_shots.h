#pragma once
// A screenshot of every scene a run enters, written into a folder as NN-ScreenName.png, with one
// progress line per scene (its name and the game time it was reached).
//
// A scene is shot once it has settled (its fade done and a few seconds played, past the entry
// overlay of the game scenes), or on its last frame when it is replaced sooner.
#include <cstdio>
#include <mutex>
#include <string>

namespace desktop {

class Session;

class SceneShots {
public:
    // Hooks itself into the frame loop; progress lines go to `progress`.
    SceneShots(Session& session, const std::string& folder, FILE* progress);
    ~SceneShots();
    SceneShots(const SceneShots&) = delete;
    SceneShots& operator=(const SceneShots&) = delete;
    void finish();     // shoots the scene still waiting for its picture
    int count() const { return shots_; }

private:
    void afterFrame();
    void shoot();
    Session& session_;
    std::string folder_;
    FILE* progress_;
    int subscription_ = 0;
    std::mutex lock_;      // the trace may deliver on the host thread
    int seen_ = 0;         // scene events so far
    int handled_ = 0;      // scene events already looked at
    double lastAt_ = 0;    // the latest scene event
    std::string lastName_;
    bool pending_ = false;
    double reachedAt_ = 0;
    std::string name_;
    int shots_ = 0;
};

}  // namespace desktop
