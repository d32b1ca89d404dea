/*
 * Runs jobs in queue order on helper threads started by the first queue() call; destruction drops
 * jobs not begun and waits for running ones.
 */
#include "engine/textures/worker_pool.h"

#include "engine/core/threads.h"

namespace engine {

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void WorkerPool::start() {
    started_ = true;
    startThreads(threads_, wanted_, [this] { serve(); });   // fewer helpers, the same work
}

void WorkerPool::queue(std::function<void()> job) {
    // Checked without the lock, so calls to queue() must not overlap.
    if (!started_) start();
    // With no helpers the job is dropped; a picture is then decoded by whoever first needs its
    // pixels.
    if (threads_.empty()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void WorkerPool::serve() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        // Held during the job, the lock would make helpers run one at a time and block queue().
        lock.unlock();
        job();
        job = nullptr;   // what the job holds goes before the next one starts
        lock.lock();
    }
}

}  // namespace engine
