/*
 * Decodes one picture exactly once, whichever thread gets there first. run() and finish() both
 * claim the work by moving state_ from Waiting to Running under the mutex, and the claimant calls
 * decode() unlocked. Other callers of pixels() or failed() sleep until Done, while a late run()
 * returns false at once.
 */
#include "engine/textures/decoding.h"

#include <cstring>
#include <exception>

namespace engine {
namespace {

constexpr int StandInCell = 8;                         // checker cell, pixels
constexpr uint8_t StandInOn[4] = {255, 0, 255, 255};   // magenta
constexpr uint8_t StandInOff[4] = {0, 0, 0, 255};      // black

}  // namespace

void paintStandIn(const ImageView& view) {
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x) {
            // At y = 0, x = 7 gives 0 + 0, magenta; x = 8 gives 1 + 0, black.
            bool on = ((x / StandInCell) + (y / StandInCell)) % 2 == 0;
            std::memcpy(view.at(x, y), on ? StandInOn : StandInOff, 4);
        }
}

void DecodeFailures::add(Failure failure) {
    std::lock_guard<std::mutex> lock(mutex_);
    failures_.push_back(std::move(failure));
    any_.store(true, std::memory_order_release);
}

std::vector<DecodeFailures::Failure> DecodeFailures::take() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Cleared under the lock, so a failure added afterwards raises the flag again.
    any_.store(false, std::memory_order_relaxed);
    return std::move(failures_);
}

Decoding::Decoding(png::Source source, std::string key, std::string where, std::shared_ptr<DecodeFailures> failures)
    : source_(std::move(source)), key_(std::move(key)), where_(std::move(where)), failures_(std::move(failures)) {}

bool Decoding::run() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (state_ != State::Waiting) return false;
        state_ = State::Running;
    }
    decode();
    return true;
}

ImageView Decoding::pixels() {
    if (!done()) finish();
    return source_.pixels.view();
}

bool Decoding::failed() {
    if (!done()) finish();
    return failed_;
}

void Decoding::finish() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (state_ == State::Waiting) {
        state_ = State::Running;
        // decode() locks mutex_ again to publish Done, so holding it here would deadlock.
        lock.unlock();
        decode();
        return;
    }
    finished_.wait(lock, [this] { return state_ == State::Done; });
}

void Decoding::decode() {
    std::string why;
    bool decoded = false;
    try {
        decoded = png::decode(source_, why);
    } catch (const std::exception&) {
        why = "out of memory for the decoder";
    }
    if (!decoded) {
        // The sprites took the header's size already: the stand-in fills that size.
        failed_ = true;
        paintStandIn(source_.pixels.view());
        failures_->add({key_, "\"" + key_ + "\"" + where_ + " cannot be decoded: " + why});
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        state_ = State::Done;
        // Comes after the pixels, failed_ and the queued failure are written, so whoever sees
        // done() sees those too.
        done_.store(true, std::memory_order_release);
    }
    finished_.notify_all();
}

}  // namespace engine
