#pragma once
// Screen capture: the running scene drawn at the window's pixel size on the engine's thread, then
// deflated and written as a PNG into the writable folder on a thread of its own, so the frame that
// takes the photo costs only its drawing. The result (the "capture" event and the completion) is
// reported a fixed number of frames later, whatever the machine's speed, so a run's trace is the
// same everywhere: that frame waits for the write only if it has not finished by then. The photo
// written is kept by the texture cache under its path, from the very pixels written, so showing it
// reads nothing back. The game asks for it through engine::captureFrame.
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Files;
class Renderer;
class Stage;
class Textures;
class Trace;

using CaptureDone = std::function<void(bool ok, const std::string& path)>;

// The write's head start: a 1080 x 2400 photo takes about 25 ms on one core of a desktop (nearly
// all of it the deflate), a few times that on a phone's, and at 30 frames a second 0.2 s is six
// frames the child barely notices between the camera's click and the photo.
constexpr double CaptureReportSeconds = 0.2;

class Captures {
public:
    Captures(Stage& stage, Files& files, Trace& trace, Textures& textures);
    ~Captures();   // waits for the writes under way, as finishWrites does
    Captures(const Captures&) = delete;
    Captures& operator=(const Captures&) = delete;

    // Draws with `renderer` and starts writing `fileName` into the writable folder. At the first
    // frame CaptureReportSeconds later the "capture" event (and any error) is reported, the photo
    // written is kept as the texture of its full path, and `done(ok, fullPath)` runs if the scene
    // running now still runs (leaving it first cancels it, with the scene's other pending steps).
    void take(Renderer& renderer, const std::string& fileName, CaptureDone done);
    // Every frame, as the stage's service work: reports the captures due.
    void poll();
    // Waits for every write under way and drops their reports and completions: the game is ending,
    // and its writable folder may go next.
    void finishWrites();

private:
    struct Photo;
    void start(Photo& photo);
    void report(Photo& photo);
    Stage& stage_;
    Files& files_;
    Trace& trace_;
    Textures& textures_;
    std::vector<std::unique_ptr<Photo>> pending_;   // in the order taken
    std::shared_future<void> lastWrite_;            // ends when the last photo begun is written
};

}  // namespace engine
