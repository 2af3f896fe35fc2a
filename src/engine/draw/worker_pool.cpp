/*
 * Runs queued jobs on a fixed set of threads, with the queue and the count of running jobs guarded
 * by one mutex that is released while a job runs.
 */
#include "engine/draw/worker_pool.hpp"

#include <algorithm>

namespace kerb::engine::draw {

WorkerPool::WorkerPool(unsigned threads) {
    threads = std::max(1U, threads);
    threads_.reserve(threads);
    for (unsigned i = 0; i < threads; ++i)
        threads_.emplace_back([this](const std::stop_token& stop) { run(stop); });
}

WorkerPool::~WorkerPool() {
    {
        const std::scoped_lock lock(mutex_);
        jobs_.clear();
    }
    // All threads are asked to stop before any is joined, so they wind down side by side.
    for (std::jthread& thread : threads_)
        thread.request_stop();
    threads_.clear();
}

void WorkerPool::submit(std::function<void()> job) {
    {
        const std::scoped_lock lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void WorkerPool::wait() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && running_ == 0; });
}

void WorkerPool::run(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    // After a stop request this still returns true while jobs remain, which is why the destructor
    // empties the queue first.
    while (wake_.wait(lock, stop, [this] { return !jobs_.empty(); })) {
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        // Counted under the same lock as the pop, or wait() could see an empty queue and nothing
        // running.
        ++running_;
        lock.unlock();
        job();
        lock.lock();
        --running_;
        if (jobs_.empty() && running_ == 0) idle_.notify_all();
    }
}

} // namespace kerb::engine::draw
