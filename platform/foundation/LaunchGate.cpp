/*
 * A process-wide gate: a closed flag and a queue of waiting blocks, all under one mutex. whenOpen
 * runs a block at once or queues it; open releases the queue; reset discards it.
 */
#include "platform/foundation/LaunchGate.h"

#include <mutex>
#include <vector>

namespace foundation {

namespace {

std::mutex mutex;
bool isClosed = false;
std::vector<std::function<void()>> waiting;

}  // namespace

void LaunchGate::close() {
    std::lock_guard lock(mutex);
    isClosed = true;
}

void LaunchGate::open() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(mutex);
        isClosed = false;
        // The queue is swapped out under the lock and run after it is released, so a block may
        // call whenOpen or close without deadlocking on the non-recursive mutex.
        due.swap(waiting);
    }
    for (auto& block : due) block();
}

bool LaunchGate::isOpen() {
    std::lock_guard lock(mutex);
    return !isClosed;
}

void LaunchGate::whenOpen(std::function<void()> block) {
    {
        std::lock_guard lock(mutex);
        if (isClosed) {
            waiting.push_back(std::move(block));
            return;
        }
    }
    block();
}

void LaunchGate::reset() {
    // The dropped closures are destroyed after the lock is released, so their destructors can use
    // the gate.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex);
        isClosed = false;
        dropped.swap(waiting);
    }
}

}  // namespace foundation
