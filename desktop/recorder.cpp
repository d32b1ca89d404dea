#include "desktop/recorder.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "desktop/output_file.h"

namespace desktop {

namespace {

const char* phaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Down: return "down";
        case TouchPhase::Move: return "move";
        case TouchPhase::Up: return "up";
        case TouchPhase::Cancel: break;
    }
    return "cancel";
}

// Nine significant digits read back as the same float, so a replayed touch lands where it was.
std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", double(value));
    return text;
}

}  // namespace

bool Recorder::open(const std::string& path, const std::string& header, std::string& why) {
    close();
    if (!makeParentFolders(path, why)) return false;
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        why = "cannot write the recording \"" + path + "\": " + std::strerror(errno);
        return false;
    }
    line(header);
    return true;
}

void Recorder::close() {
    if (!file_) return;
    flushPending();
    flushIdle();
    std::fclose(file_);
    file_ = nullptr;
}

void Recorder::touch(TouchPhase phase, engine::Point design) {
    pend(std::string(phaseName(phase)) + " " + number(design.x) + "," + number(design.y), phase == TouchPhase::Move);
}

void Recorder::key(engine::Key key) { pend(key == engine::Key::Backspace ? "key backspace" : "key back", false); }

void Recorder::host(const std::string& json) { write("host " + json); }

void Recorder::frame() {
    if (pending_.empty()) {
        ++idle_;
        return;
    }
    flushPending();   // this frame was the pending step's own
}

void Recorder::scene(const std::string& name) {
    flushPending();
    flushIdle();
    line("# " + (name.empty() ? std::string("no scene") : name));
}

void Recorder::write(const std::string& step) {
    flushPending();
    flushIdle();
    line(step);
}

void Recorder::pend(const std::string& step, bool isMove) {
    // Two moves before one frame reached the game as one position a frame later: keep the last.
    if (!(isMove && pendingMove_)) flushPending();
    flushIdle();
    pending_ = step;
    pendingMove_ = isMove;
}

void Recorder::flushPending() {
    if (pending_.empty()) return;
    line(pending_);
    pending_.clear();
    pendingMove_ = false;
}

void Recorder::flushIdle() {
    if (idle_ == 0) return;
    // The seconds rounded down to the microsecond: a wait runs its seconds' frames rounded up, so
    // this gives back exactly the frames that went by.
    const double seconds = std::floor(idle_ * interval_ * 1e6) / 1e6;
    char text[48];
    std::snprintf(text, sizeof text, "wait %.6f", seconds);
    idle_ = 0;
    line(text);
}

void Recorder::line(const std::string& text) {
    std::string out = text;
    if (out.empty() || out.back() != '\n') out += '\n';
    std::fwrite(out.data(), 1, out.size(), file_);
    std::fflush(file_);   // a crash found by hand keeps what led to it
}

std::string recordingHeader(unsigned long long seed, const std::string& scene, int width, int height) {
    // The size too: the banner the host reports is a tenth of the window's height.
    std::string replay = "bobbinfair-desktop --script THIS_FILE --seed " + std::to_string(seed) + " --window " +
                         std::to_string(width) + "x" + std::to_string(height);
    if (!scene.empty()) replay += " --scene " + scene;
    return "# Recorded by bobbinfair-desktop. The same course again, headless or in a window:\n#   " + replay +
           " [--headless]\n";
}

}  // namespace desktop
