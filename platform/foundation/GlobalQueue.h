#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace foundation {

// The global concurrent queue of default priority: blocks run on a small, fixed pool of worker
// threads, started on first use, in no guaranteed order relative to each other.
class GlobalQueue {
public:
    explicit GlobalQueue(std::size_t workerCount);
    // Runs every block still queued, then stops the workers.
    ~GlobalQueue();
    GlobalQueue(const GlobalQueue&) = delete;
    GlobalQueue& operator=(const GlobalQueue&) = delete;

    static GlobalQueue& shared();

    // Never waits. An exception escaping a block is dropped so the worker survives.
    void async(std::function<void()> block);
    // Waits until nothing is queued or running. From a block on this queue it returns at once,
    // since waiting there would wait for itself.
    void waitUntilIdle();

    std::size_t workerCount() const { return workerCount_; }

private:
    void startWorkersLocked();
    void work();

    const std::size_t workerCount_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    std::size_t running_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace foundation
