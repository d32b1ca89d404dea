/*
 * Spreads numbered jobs over the calling thread and helpers started at the first call with more
 * than one job. runJobs publishes the job, its count and a new round under the mutex, then draws
 * indices from the same atomic counter as the helpers, and returns once none is busy.
 */
#include "engine/render/band_pool.h"

#include <algorithm>

#include "engine/core/threads.h"

namespace engine {

BandPool::~BandPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& helper : helpers_) helper.join();
}

unsigned BandPool::usableCores(unsigned cap) { return std::clamp(engine::usableCores(), 1u, std::max(cap, 1u)); }

void BandPool::start() {
    started_ = true;
    startThreads(helpers_, threads_ - 1, [this] { serve(); });   // fewer helpers, the same bands
    threads_ = unsigned(helpers_.size()) + 1;
}

void BandPool::take(const Job& job, size_t count) {
    // Each index goes to one thread. With 3 jobs and two threads taking, the counter ends at 5:
    // each thread's last fetch overshoots.
    for (size_t i = next_.fetch_add(1, std::memory_order_relaxed); i < count;
         i = next_.fetch_add(1, std::memory_order_relaxed))
        job(i);
}

void BandPool::runJobs(size_t count, Job job) {
    if (!started_ && threads_ > 1 && count > 1) start();
    if (helpers_.empty() || count < 2) {
        for (size_t i = 0; i < count; ++i) job(i);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        job_ = job;
        count_ = count;
        next_.store(0, std::memory_order_relaxed);
        ++round_;
    }
    wake_.notify_all();
    take(job, count);
    std::unique_lock<std::mutex> lock(mutex_);
    // Every job is taken; a helper may still be drawing its last one.
    done_.wait(lock, [this] { return busy_ == 0; });
    // Cleared under the lock that saw busy_ at 0, so a late helper cannot carry this job into the
    // next round's indices.
    job_ = {};
}

void BandPool::serve() {
    std::unique_lock<std::mutex> lock(mutex_);
    uint64_t seen = round_;
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || round_ != seen; });
        if (stopping_) return;
        seen = round_;
        // A helper that woke after its round ended finds no job and sleeps again.
        if (!job_.call) continue;
        const Job job = job_;
        const size_t count = count_;
        // Raised before unlocking, so runJobs cannot see 0 while this helper still holds the job.
        ++busy_;
        lock.unlock();
        take(job, count);
        lock.lock();
        if (--busy_ == 0) done_.notify_one();
    }
}

}  // namespace engine
