#pragma once
// Writes what the player does as a walkthrough script that --script replays: touches down, moved
// and up in design points, keys, the host messages a script delivered, going to the background
// and coming back, and the frames between as `wait`.
//
// A touch or key step replays as that input and one frame, so each is written once the frame after
// it has gone by; frames with no input add up to one wait. Moves that came between the same two
// frames are one move, the last. Scene changes are written as comments, to find one's way in a
// long recording.
#include <cstdio>
#include <string>

#include "desktop/session.h"

namespace desktop {

class Recorder {
public:
    explicit Recorder(double frameInterval) : interval_(frameInterval) {}
    ~Recorder() { close(); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Makes the file (and its folders) and writes `header` (comment lines) first. False with the
    // reason when it cannot be written.
    bool open(const std::string& path, const std::string& header, std::string& why);
    void close();   // the last steps and the frames after them

    void touch(TouchPhase phase, engine::Point design);
    void key(engine::Key key);
    void host(const std::string& json);
    void background() { write("background"); }
    void foreground() { write("foreground"); }
    void frame();
    void scene(const std::string& name);

private:
    void write(const std::string& step);   // a step that takes no frame of its own
    void pend(const std::string& step, bool isMove);
    void flushPending();
    void flushIdle();
    void line(const std::string& text);

    const double interval_;
    FILE* file_ = nullptr;
    std::string pending_;        // a step waiting for its frame
    bool pendingMove_ = false;
    long idle_ = 0;              // frames gone by since the last step, none of them a step's own
};

// The header a recording starts with: how to replay it (the seed, the window's size, the screen).
std::string recordingHeader(unsigned long long seed, const std::string& scene, int width, int height);

}  // namespace desktop
