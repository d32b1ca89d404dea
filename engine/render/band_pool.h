#pragma once
// The threads a renderer draws a frame's bands on at once: the calling thread and a few helpers of
// the renderer's own, started on first use and ended with it. The texture cache's helpers are not
// used: a frame's bands queued behind a screen's decodes would wait for them, and the bands would
// hold up the decodes a later frame needs. Bands are taken in turn by whichever thread is free, the
// calling thread included, so a helper slow to wake costs nothing but its share. Internal to render/.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class BandPool {
public:
    // `threads` counts the calling thread: 1 draws alone and starts no helper.
    explicit BandPool(unsigned threads) : threads_(threads < 1 ? 1 : threads) {}
    ~BandPool();
    BandPool(const BandPool&) = delete;
    BandPool& operator=(const BandPool&) = delete;

    // The cores this process may run on, at most `cap`: a phone's little cores are not worth more
    // than a few bands, and a process pinned to one core draws alone.
    static unsigned usableCores(unsigned cap);

    unsigned threads() const { return threads_; }
    // Calls job(i) once for every i in [0, count), spread over the threads; returns when all are
    // done. Jobs touch what no other job touches and must not throw. One caller at a time.
    template <class Job>
    void run(size_t count, const Job& job) {
        runJobs(count, {.call = [](const void* self, size_t i) { (*static_cast<const Job*>(self))(i); }, .self = &job});
    }

private:
    struct Job {   // a callable by reference: a frame allocates nothing to hand its bands over
        void (*call)(const void* self, size_t i);
        const void* self;
        void operator()(size_t i) const { call(self, i); }
    };
    void runJobs(size_t count, Job job);
    void start();
    void serve();
    void take(const Job& job, size_t count);

    unsigned threads_;
    bool started_ = false;
    std::vector<std::thread> helpers_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    Job job_{};                                            // guarded by mutex_; no call between runs
    size_t count_ = 0;                                     // guarded by mutex_
    uint64_t round_ = 0;                                   // guarded by mutex_: one a run
    unsigned busy_ = 0;                                    // guarded by mutex_: helpers in the run
    bool stopping_ = false;                                // guarded by mutex_
    std::atomic<size_t> next_{0};                          // the next job to take
};

}  // namespace engine
