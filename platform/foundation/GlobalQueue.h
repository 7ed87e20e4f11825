#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace foundation {

// The global concurrent queue of default priority: blocks run on up to workerCount worker threads,
// in no guaranteed order relative to each other. A worker starts when a block finds none free and
// ends when nothing is left to run, so that no thread idles while the queue has no work.
class GlobalQueue {
public:
    explicit GlobalQueue(std::size_t workerCount);
    // Waits until every block still queued has run and the workers have ended.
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
    // Worker threads that exist now.
    std::size_t liveWorkerCount();

private:
    void work();

    const std::size_t workerCount_;
    std::mutex mutex_;
    std::condition_variable idle_;
    std::condition_variable ended_;
    std::deque<std::function<void()>> queue_;
    std::size_t workers_ = 0;
    // Workers not running a block: starting, or about to take the next one.
    std::size_t free_ = 0;
    std::size_t running_ = 0;
};

}  // namespace foundation
