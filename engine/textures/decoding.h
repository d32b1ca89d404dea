#pragma once
// One picture's pixels decoded once, away from the thread that opened the file: by a helper of the
// texture cache's pool, or by the first thread that needs the pixels before a helper has begun (it
// decodes them itself rather than wait behind other pictures). A picture whose data turns out not
// to inflate becomes the stand-in checker at its header's size, and its problem waits in
// DecodeFailures for the engine thread to report.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/textures/png_reader.h"

namespace engine {

// The checker a missing or broken picture shows: magenta and black cells, nobody can miss it.
void paintStandIn(const ImageView& view);

// Problems found while decoding, from any thread, until the engine thread takes them.
class DecodeFailures {
public:
    struct Failure {
        std::string key, problem;   // the texture's name, and the error line's words
    };
    void add(Failure failure);
    bool any() const { return any_.load(std::memory_order_acquire); }
    std::vector<Failure> take();

private:
    std::atomic<bool> any_{false};
    std::mutex mutex_;
    std::vector<Failure> failures_;
};

class Decoding {
public:
    // `source` opened and checked; `key` and `where` name the picture in an error line.
    Decoding(png::Source source, std::string key, std::string where, std::shared_ptr<DecodeFailures> failures);
    Decoding(const Decoding&) = delete;
    Decoding& operator=(const Decoding&) = delete;

    bool run();              // on a helper: decodes unless another thread has begun (then false)
    ImageView pixels();      // the decoded pixels (or the stand-in), decoding them here if nobody has begun
    bool failed();           // whether they are the stand-in; waits as pixels() does
    bool done() const { return done_.load(std::memory_order_acquire); }

private:
    void finish();
    void decode();           // outside the lock: only the thread that began runs it

    enum class State { Waiting, Running, Done };
    std::mutex mutex_;
    std::condition_variable finished_;
    State state_ = State::Waiting;   // guarded by mutex_
    std::atomic<bool> done_{false};  // state_ is Done: the pixels may be read without the lock
    png::Source source_;
    bool failed_ = false;
    std::string key_, where_;
    std::shared_ptr<DecodeFailures> failures_;
};

}  // namespace engine
