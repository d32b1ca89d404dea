#pragma once
// A few threads kept for the texture cache's decodes, started on first use and ended with the
// cache: starting a thread for each picture would cost more than decoding many of them. Jobs run in
// the order they were queued. A job is work that whoever needs its result would otherwise do
// itself, so a pool without helpers drops it, and the jobs not begun when the pool ends are dropped.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
public:
    explicit WorkerPool(unsigned helpers) : wanted_(helpers) {}
    ~WorkerPool();   // waits for the jobs under way
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void queue(std::function<void()> job);   // a job must not throw

private:
    void start();
    void serve();

    unsigned wanted_;
    bool started_ = false;                   // only the owning thread starts the helpers
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;   // guarded by mutex_
    bool stopping_ = false;                    // guarded by mutex_
};

}  // namespace engine
