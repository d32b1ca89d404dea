#include "desktop/session.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "desktop/recorder.h"
#include "engine/core/log.h"
#include "engine/nodes/scene.h"
#include "platform/embedding.h"
#include "shell/scene_directory.h"

namespace desktop {

Session::Session(const SessionSettings& settings) : clock_(settings.hostRate, settings.hostJitterMs) {
    const std::vector<std::string>& roots = settings.assetDirs.empty() ? engine::defaultAssetRoots() : settings.assetDirs;
    std::vector<const char*> rootTexts;
    for (const std::string& root : roots) rootTexts.push_back(root.c_str());

    bobbinfair_settings game{};
    game.struct_size = sizeof game;
    // The library takes only absolute folders; a relative --data-dir is the runner's own folder's.
    std::error_code ignored;
    const std::string dataDir = settings.dataDir.empty() ? "" : std::filesystem::absolute(settings.dataDir, ignored).string();
    game.writable_dir = dataDir.c_str();
    game.asset_dirs = rootTexts.data();
    game.asset_dir_count = static_cast<int>(rootTexts.size());
    game.width = static_cast<int>(settings.windowPixels.width);
    game.height = static_cast<int>(settings.windowPixels.height);
    game.quiet = settings.silentErrors ? 1 : 0;
    std::string why;
    if (!settings.assetsZip.empty() && !(zip_ = ZipAssets::open(settings.assetsZip, why)))
        engine::logLine("bobbinfair-desktop: cannot read " + settings.assetsZip + ": " + why + "; the asset folders are used");
    if (zip_) game.asset_reader = zip_->reader();
    game.parental_gate = settings.parentalGate ? 1 : 0;
    game.fit = settings.letterbox ? BOBBINFAIR_FIT_LETTERBOX : BOBBINFAIR_FIT_EXACT;
    game.inset_left = settings.insets[0];
    game.inset_top = settings.insets[1];
    game.inset_right = settings.insets[2];
    game.inset_bottom = settings.insets[3];
    game.host.user = this;
    game.host.message = [](void* user, const char* json) { static_cast<Session*>(user)->host_->receive(json); };
    game.host.open_url = [](void* user, const char* url) {
        auto* session = static_cast<Session*>(user);
        if (session->onOpenUrl) session->onOpenUrl(url);
    };
    game_ = bobbinfair_create(&game);
    if (!game_) {
        // Only one game at a time: a second session is a fault of the program, not of its input.
        engine::logLine("bobbinfair-desktop: cannot make the game");
        std::abort();
    }
    bobbinfair_game* made = game_;
    host_ = std::make_shared<SimulatedHost>(settings.bannerHeight, settings.rewardedCode,
                                            [made](const std::string& text) { bobbinfair_deliver(made, text.c_str()); });
}

Session::~Session() {
    // The game goes before the host because its message callback goes through host_.
    bobbinfair_destroy(game_);
    host_.reset();
}

engine::Context& Session::context() { return runtimeOf(game_).context(); }
engine::Trace& Session::trace() { return context().trace; }
const engine::Stage& Session::stage() { return context().stage; }
const engine::View& Session::view() { return context().view; }
std::vector<std::string> Session::storeOpenErrors() { return context().store.openErrors(); }

bool Session::launch(const std::string& scene, std::string& why) {
    if (scene.empty()) {
        bobbinfair_start(game_);
        return true;
    }
    // Asked before the game is, so a wrong name gives the list instead of the library's line.
    const std::vector<std::string> names = sceneNames();
    if (std::find(names.begin(), names.end(), scene) == names.end()) {
        why = "--scene " + scene + ": no screen of that name; the screens are";
        for (const std::string& name : names) why += " " + name;
        return false;
    }
    bobbinfair_start_at(game_, scene.c_str());   // replaces the first scene at the next step
    frames(1);
    return true;
}

void Session::frame() {
    for (auto& hook : beforeHooks_) hook();
    lastSteps_ = 0;
    credit_ = 0;
    if (!gameEnded()) {
        void* pixels = nullptr;
        size_t stride = 0;
        const bool locked = surface_ && surface_->lock(pixels, stride);
        const long before = stage().frames();
        const int64_t step = stepFrameNanos(1);
        int64_t now = clock_.next();
        // While recording, a frame runs at most one step, so a host reply or an input reaches the
        // game on the very step a replay gives it; a slow frame is caught up a step a frame.
        if (recorder_ && framed_) now = std::min(now, lastTime_ + step);
        framed_ = true;
        // Frames that run no step draw nothing, and the surface keeps the picture it has.
        bobbinfair_frame(game_, now, pixels, stride);
        if (locked) surface_->unlock();
        lastSteps_ = int(stage().frames() - before);
        // In the background the game runs no steps: the host's time stands in for them.
        credit_ = away_ ? (now / step - lastTime_ / step) : lastSteps_;
        lastTime_ = now;
        host_->pump(stage().time());
        if (recorder_) recordSteps();
    }
    for (auto& hook : hooks_) hook();
}

void Session::recordSteps() {
    for (int i = 0; i < lastSteps_; ++i) recorder_->frame();
    if (std::string screen = runningScreen(); screen != lastScreen_) {
        lastScreen_ = screen;
        recorder_->scene(screen);
    }
}

void Session::redraw() {
    void* pixels = nullptr;
    size_t stride = 0;
    if (!surface_ || !surface_->lock(pixels, stride)) return;
    bobbinfair_draw(game_, pixels, stride);
    surface_->unlock();
}

void Session::draw(void* pixels, size_t stride) { bobbinfair_draw(game_, pixels, stride); }

void Session::frames(int count) {
    // Steps one frame ran past what was asked count towards the next ask, so the game's clock
    // stays where the script's waits put it.
    owed_ += count;
    while (owed_ > 0 && !stopped()) {
        frame();
        owed_ -= credit_;
    }
}

void Session::wait(double seconds) {
    // A hair under a whole frame still counts as that frame: 0.5 s at 1/30 s is 15 frames.
    double steps = seconds / stage().interval();
    frames(static_cast<int>(std::ceil(steps - 1e-6)));
}

void Session::touch(TouchPhase phase, engine::Point design) {
    // The script's own design point is recorded, so a replay makes the very same pixel of it.
    if (recorder_) recorder_->touch(phase, design);
    feedToGame(phase, view().toWindow(design));
    frames(1);
}

void Session::key(engine::Key key) {
    feedKey(key);
    frames(1);
}

void Session::feedTouch(TouchPhase phase, engine::Point pixel) {
    if (recorder_) recorder_->touch(phase, view().toDesign(pixel));
    feedToGame(phase, pixel);
}

void Session::feedToGame(TouchPhase phase, engine::Point pixel) {
    fingerDown_ = phase == TouchPhase::Down || phase == TouchPhase::Move;
    finger_ = pixel;
    bobbinfair_touch(game_, apiPhase(phase), 0, pixel.x, pixel.y);
}

void Session::feedKey(engine::Key key) {
    if (recorder_) recorder_->key(key);
    bobbinfair_key(game_, apiKey(key));
}

void Session::deliver(const std::string& text) {
    // Only texts sent through the session are recorded. The host's own replies go out from pump
    // and do not pass here.
    if (recorder_) recorder_->host(text);
    host_->deliver(text);
}

void Session::surfaceChanged(int width, int height) { bobbinfair_surface_changed(game_, width, height); }

void Session::background() {
    if (recorder_) recorder_->background();
    // A finger held down as the app leaves is cancelled, as a device does when another window
    // takes the screen, with no frame between: a recording's background step does the same.
    if (fingerDown_) feedToGame(TouchPhase::Cancel, finger_);
    away_ = true;
    bobbinfair_pause(game_);
}

void Session::foreground() {
    if (recorder_) recorder_->foreground();
    away_ = false;
    bobbinfair_resume(game_);
}

}  // namespace desktop
