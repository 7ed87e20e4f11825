#include "platform/foundation/GlobalQueue.h"

#include <algorithm>
#include <thread>

#include "platform/foundation/BackgroundThread.h"

namespace foundation {

namespace {
// The queue whose block the current thread is running, if any.
thread_local const GlobalQueue* runningOn = nullptr;
}  // namespace

GlobalQueue::GlobalQueue(std::size_t workerCount) : workerCount_(std::max<std::size_t>(workerCount, 1)) {}

GlobalQueue::~GlobalQueue() {
    std::unique_lock lock(mutex_);
    ended_.wait(lock, [this] { return workers_ == 0; });
}

GlobalQueue& GlobalQueue::shared() {
    static GlobalQueue queue(std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 4));
    return queue;
}

void GlobalQueue::async(std::function<void()> block) {
    if (!block) return;
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(block));
    if (queue_.size() > free_ && workers_ < workerCount_) {
        ++workers_;
        ++free_;
        std::thread([this] { work(); }).detach();
    }
}

std::size_t GlobalQueue::liveWorkerCount() {
    std::lock_guard lock(mutex_);
    return workers_;
}

void GlobalQueue::waitUntilIdle() {
    if (runningOn == this) return;
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
}

void GlobalQueue::work() {
    runningOn = this;
    std::unique_lock lock(mutex_);
    while (!queue_.empty()) {
        std::function<void()> block = std::move(queue_.front());
        queue_.pop_front();
        --free_;
        ++running_;
        lock.unlock();
        BackgroundThread::runGuarded("GlobalQueue", block);
        block = nullptr;  // its captures go before the queue can count as idle
        lock.lock();
        --running_;
        ++free_;
        if (running_ == 0 && queue_.empty()) idle_.notify_all();
    }
    --free_;
    // The last touch of this queue: its destructor may run as soon as the lock is released.
    if (--workers_ == 0) ended_.notify_all();
}

}  // namespace foundation
