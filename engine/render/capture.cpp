// Screen capture: the photo drawn here, written on a thread of its own, reported a fixed number of
// frames later.
#include "engine/render/capture.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <system_error>
#include <thread>

#include "engine/core/counted.h"
#include "engine/files/files.h"
#include "engine/nodes/scene.h"
#include "engine/render/renderer.h"
#include "engine/stage/stage.h"
#include "engine/textures/png_writer.h"
#include "engine/textures/textures.h"
#include "engine/trace/trace.h"

namespace engine {

struct Captures::Photo {
    std::string path;
    std::shared_ptr<png::Pixels> pixels;         // the frame drawn; only its write touches it
    long due = 0;                                // the frame that reports it
    Held<Scene> scene;                           // the one running when it was taken
    CaptureDone done;
    std::thread writer;                          // none when it was written on the engine thread
    std::promise<void> written;                  // kept by the write that ends
    std::shared_future<void> before;             // the write of the photo taken before, if any
    // Set by the write, read once the writer has been joined.
    bool ok = false;
    std::string problem;                         // the error line when !ok
};

Captures::Captures(Stage& stage, Files& files, Trace& trace, Textures& textures)
    : stage_(stage), files_(files), trace_(trace), textures_(textures) {}

Captures::~Captures() { finishWrites(); }

void Captures::take(Renderer& renderer, const std::string& fileName, CaptureDone done) {
    auto photo = std::make_unique<Photo>();
    photo->path = files_.writableDir() + fileName;
    photo->due = stage_.frames() + std::max(1L, std::lround(CaptureReportSeconds / stage_.interval()));
    photo->scene = stage_.running();
    photo->done = std::move(done);
    if (files_.writableDir().empty())
        photo->problem = "capture: no writable folder for \"" + fileName + "\"";
    else if (!(photo->pixels = renderer.drawPhoto(stage_.running())))
        photo->problem = "capture: cannot draw the frame for \"" + photo->path + "\"";
    else
        start(*photo);
    pending_.push_back(std::move(photo));
}

void Captures::start(Photo& photo) {
    // Written whole or not at all: a full disk keeps the last photo and fails this one. Photos
    // are written one after another: of two writes of one file at once, one could move the
    // other's half-written file over the photo. The photo stays where it is until the writer is
    // joined.
    photo.before = lastWrite_;
    lastWrite_ = photo.written.get_future().share();
    auto write = [&photo] {
        if (photo.before.valid()) photo.before.wait();
        std::string why;
        photo.ok = png::writeFileInPlace(photo.path, *photo.pixels, why);
        if (!photo.ok) photo.problem = "capture: cannot write \"" + photo.path + "\": " + why;
        photo.written.set_value();
    };
    try {
        photo.writer = std::thread(write);
    } catch (const std::system_error&) {
        write();   // no thread to be had: the same write, on this frame
    }
}

void Captures::poll() {
    // In the order taken. A completion may take another photo: that one is due later.
    while (!pending_.empty() && stage_.frames() >= pending_.front()->due) {
        std::unique_ptr<Photo> photo = std::move(pending_.front());
        pending_.erase(pending_.begin());
        report(*photo);
    }
}

void Captures::report(Photo& photo) {
    if (photo.writer.joinable()) photo.writer.join();
    if (photo.ok)
        textures_.adopt(photo.path, std::move(photo.pixels));
    else
        trace_.error(photo.problem);
    trace_.report("capture", {Field::boolean("ok", photo.ok), Field::str("file", photo.path)});
    if (photo.done && (!photo.scene || photo.scene.get() == stage_.running())) photo.done(photo.ok, photo.path);
}

void Captures::finishWrites() {
    for (const std::unique_ptr<Photo>& photo : pending_)
        if (photo->writer.joinable()) photo->writer.join();
    pending_.clear();
}

}  // namespace engine
