#pragma once
// A few threads kept for the texture cache's batch decodes, started on first use and ended with
// the cache: starting and ending threads for each batch cost more than decoding a screen's
// pictures. One batch runs at a time, from the thread that owns the cache.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
public:
    explicit WorkerPool(unsigned helpers) : wanted_(helpers) {}   // threads besides the caller
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Runs task(0) .. task(count - 1) spread over the helpers and the calling thread, and returns
    // once every one has finished. A task must not throw.
    void run(size_t count, const std::function<void(size_t)>& task);

private:
    void start();
    void serve();
    void drain(const std::function<void(size_t)>& task, size_t count);

    unsigned wanted_;
    bool started_ = false;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    const std::function<void(size_t)>* task_ = nullptr;   // the batch, guarded by mutex_
    size_t count_ = 0;
    uint64_t batch_ = 0;                                  // counts batches, so each helper joins each once
    unsigned busy_ = 0;                                   // helpers still on the batch
    bool stopping_ = false;
    std::atomic<size_t> next_{0};                         // the batch's next task
};

}  // namespace engine
