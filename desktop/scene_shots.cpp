/*
 * Turns the scene events of the game's trace into numbered pictures. The subscription only notes
 * the newest event, under the lock; after each frame afterFrame copies that note into fields the
 * frame loop alone uses, and shoots once the scene has settled or is about to be replaced. A
 * second hook, before each frame, catches a replacement asked for between frames, and finish takes
 * the scene still waiting at the end.
 */
#include "desktop/scene_shots.h"

#include <cstdio>
#include <filesystem>
#include <regex>

#include "desktop/frame_shot.h"
#include "desktop/session.h"

namespace desktop {

namespace {

constexpr double SettleSeconds = 5.0;   // past the 4.5 s entry sequence of the game scenes

// Matches names such as 07-Menu.png and 100-Menu.png; files of other names in the folder are left
// alone.
const std::regex ShotName("[0-9]{2,}-[A-Za-z0-9_]+\\.png");

// Pictures of an earlier run would mix with this one's numbering.
void removeOldShots(const std::string& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (std::regex_match(entry.path().filename().string(), ShotName)) std::filesystem::remove(entry.path(), error);
}

}  // namespace

SceneShots::SceneShots(Session& session, const std::string& folder, FILE* progress)
    : session_(session), folder_(folder), progress_(progress) {
    subscription_ = session_.trace().subscribe([this](const engine::Event& event) {
        if (event.ev != "scene") return;
        std::lock_guard<std::mutex> hold(lock_);
        ++seen_;
        lastAt_ = event.t;
        lastName_ = event.text("name");
    });
    session_.addFrameHook([this] { afterFrame(); });
    // A scene left within its first seconds (a tap between frames) still gets its picture.
    session_.addBeforeFrameHook([this] {
        if (pending_ && session_.stage().incoming()) shoot();
    });
}

SceneShots::~SceneShots() { session_.trace().unsubscribe(subscription_); }

void SceneShots::afterFrame() {
    const engine::Stage& stage = session_.stage();
    {
        std::lock_guard<std::mutex> hold(lock_);
        // Counts are compared, not names, so entering a scene of the same name again still gets a
        // new picture.
        if (seen_ != handled_) {
            handled_ = seen_;
            pending_ = true;
            reachedAt_ = lastAt_;
            name_ = lastName_;
        }
    }
    if (!pending_) return;
    // The small margin keeps a rounding error from costing an extra frame: reached at 2.0 s, a
    // scene is settled at 7.0 s.
    const bool settled = !stage.leaving() && stage.time() - reachedAt_ >= SettleSeconds - 1e-6;
    const bool leavingNext = stage.incoming() != nullptr || session_.gameEnded();
    if (settled || leavingNext) shoot();
}

void SceneShots::finish() {
    if (pending_) shoot();
}

void SceneShots::shoot() {
    pending_ = false;
    // Only the first shot makes and clears the folder, so a run that shoots nothing leaves earlier
    // pictures in place.
    if (shots_ == 0) {
        std::error_code error;
        std::filesystem::create_directories(folder_, error);
        removeOldShots(folder_);
    }
    char file[64];
    // The number is used up even when the picture cannot be written.
    std::snprintf(file, sizeof file, "%02d-", ++shots_);
    std::string path = (std::filesystem::path(folder_) / (file + (name_.empty() ? "Scene" : name_) + ".png")).string();
    std::string why;
    if (writeShot(session_, path, why))
        std::fprintf(progress_, "%9.3f s  %-24s %s\n", reachedAt_, name_.c_str(), path.c_str());
    else
        std::fprintf(progress_, "%9.3f s  %-24s (no picture: %s)\n", reachedAt_, name_.c_str(), why.c_str());
    std::fflush(progress_);
}

}  // namespace desktop
