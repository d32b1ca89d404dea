#include "engine/textures/worker_pool.h"

#include <system_error>

namespace engine {

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void WorkerPool::start() {
    started_ = true;
    for (unsigned i = 0; i < wanted_; ++i) {
        try {
            threads_.emplace_back([this] { serve(); });
        } catch (const std::system_error&) {
            break;   // no more threads to be had: fewer helpers, the same work
        }
    }
}

void WorkerPool::run(size_t count, const std::function<void(size_t)>& task) {
    if (!started_) start();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        task_ = &task;
        count_ = count;
        next_ = 0;
        busy_ = static_cast<unsigned>(threads_.size());
        ++batch_;
    }
    wake_.notify_all();
    drain(task, count);
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [this] { return busy_ == 0; });
    task_ = nullptr;
}

void WorkerPool::serve() {
    uint64_t done = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || batch_ != done; });
        if (stopping_) return;
        done = batch_;
        const std::function<void(size_t)>* task = task_;
        size_t count = count_;
        lock.unlock();
        drain(*task, count);
        lock.lock();
        if (--busy_ == 0) finished_.notify_one();
    }
}

void WorkerPool::drain(const std::function<void(size_t)>& task, size_t count) {
    for (size_t i = next_++; i < count; i = next_++) task(i);
}

}  // namespace engine
