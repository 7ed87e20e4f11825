/*
 * Runs each block on its own detached thread and tracks how many are still running, so a caller
 * can wait for all of them. start raises a shared count under a mutex before the thread exists.
 * The thread runs the block through runGuarded, then lowers the count and wakes waiters.
 * waitUntilIdle sleeps on the condition variable until the count reaches zero or the time runs
 * out.
 */
#include "platform/foundation/BackgroundThread.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <mutex>
#include <thread>

namespace foundation {
namespace {

struct Running {
    std::mutex mutex;
    std::condition_variable finished;
    int count = 0;
};

// Never destroyed: a detached thread may still finish while the process exits.
Running& running() {
    static Running* state = new Running;
    return *state;
}

}  // namespace

void BackgroundThread::start(std::function<void()> block) {
    // An empty function starts no thread and leaves the count unchanged.
    if (!block) return;
    {
        std::lock_guard lock(running().mutex);
        // The count rises before the thread is made, so a waitUntilIdle called right after start
        // cannot see zero before the block has run.
        ++running().count;
    }
    std::thread([block = std::move(block)] {
        runGuarded("BackgroundThread", block);
        // This runs even when the block threw, since runGuarded catches everything, so the count
        // always comes back down.
        std::lock_guard lock(running().mutex);
        --running().count;
        running().finished.notify_all();
    }).detach();
}

bool BackgroundThread::waitUntilIdle(double seconds) {
    std::unique_lock lock(running().mutex);
    // The predicate is checked again on each wakeup. The result is false only when the time ran
    // out with threads still running; zero seconds just tests the count once.
    return running().finished.wait_for(lock, std::chrono::duration<double>(seconds),
                                       [] { return running().count == 0; });
}

void BackgroundThread::runGuarded(const char* who, const std::function<void()>& block) {
    try {
        block();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: a block threw: %s\n", who, error.what());
    } catch (...) {
        std::fprintf(stderr, "%s: a block threw\n", who);
    }
}

}  // namespace foundation
