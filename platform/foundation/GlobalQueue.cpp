#include "platform/foundation/GlobalQueue.h"

#include <algorithm>

#include "platform/foundation/BackgroundThread.h"

namespace foundation {

namespace {
// The queue whose block the current thread is running, if any.
thread_local const GlobalQueue* runningOn = nullptr;
}

GlobalQueue::GlobalQueue(std::size_t workerCount)
    : workerCount_(std::max<std::size_t>(workerCount, 1))
{
}

GlobalQueue::~GlobalQueue()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_)
        worker.join();
}

GlobalQueue& GlobalQueue::shared()
{
    static GlobalQueue queue(std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 4));
    return queue;
}

void GlobalQueue::async(std::function<void()> block)
{
    if (!block)
        return;
    {
        std::lock_guard lock(mutex_);
        startWorkersLocked();
        queue_.push_back(std::move(block));
    }
    wake_.notify_one();
}

void GlobalQueue::startWorkersLocked()
{
    while (workers_.size() < workerCount_)
        workers_.emplace_back([this] { work(); });
}

void GlobalQueue::waitUntilIdle()
{
    if (runningOn == this)
        return;
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
}

void GlobalQueue::work()
{
    runningOn = this;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty())
            return;  // stopping, and everything queued has run
        std::function<void()> block = std::move(queue_.front());
        queue_.pop_front();
        ++running_;
        lock.unlock();
        BackgroundThread::runGuarded("GlobalQueue", block);
        block = nullptr;  // its captures go before the queue can count as idle
        lock.lock();
        if (--running_ == 0 && queue_.empty())
            idle_.notify_all();
    }
}

}  // namespace foundation
