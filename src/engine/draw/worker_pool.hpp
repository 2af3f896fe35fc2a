// A few threads that run jobs in the order given, so that rasterising never
// holds up a frame. Jobs still queued when the pool is destroyed are dropped;
// running ones finish first.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace kerb::engine::draw {

class WorkerPool {
  public:
    // At least one thread.
    explicit WorkerPool(unsigned threads);
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    ~WorkerPool();

    void submit(std::function<void()> job);
    // Blocks until every job submitted so far has run.
    void wait();

  private:
    void run(const std::stop_token& stop);

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable_any idle_;
    std::deque<std::function<void()>> jobs_;
    unsigned running_ = 0;
    std::vector<std::jthread> threads_; // last, so it is joined before the rest goes
};

} // namespace kerb::engine::draw
