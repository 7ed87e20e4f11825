/*
 * Exercises GlobalQueue, a pool with a cap on worker threads: async hands it a block, and
 * waitUntilIdle blocks the caller until nothing is queued or running. It also covers
 * BackgroundThread::start, which runs one block on a thread of its own. The queue tests pin down
 * the concurrency cap and that blocks run in parallel. They also cover workers that start on
 * demand and exit once the queue drains, blocks queued from inside blocks, thrown exceptions that
 * must not stop a worker, and a destructor that runs pending work. Waits are bounded by hangGuard
 * so a broken queue fails rather than hangs.
 */
#include "platform/foundation/BackgroundThread.h"
#include "platform/foundation/GlobalQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

using foundation::BackgroundThread;
using foundation::GlobalQueue;

namespace {

// Generous: only reached when a block that should run never does.
constexpr auto hangGuard = std::chrono::seconds(20);

}  // namespace

TEST(GlobalQueue, runsEveryBlockOnAWorkerThreadAndWaitsUntilAllHaveRun) {
    GlobalQueue queue(3);
    std::mutex mutex;
    std::set<std::thread::id> threads;
    std::atomic<int> ran{0};
    std::atomic<int> running{0};
    std::atomic<int> mostAtOnce{0};
    for (int i = 0; i < 200; ++i) {
        queue.async([&] {
            int now = ++running;
            // Raises mostAtOnce to now without a lock: on failure compare_exchange_weak reloads
            // seen, so the loop retries until the stored maximum is already at least now or the
            // exchange succeeds; e.g. with seen 2 and now 3 it stores 3 and stops.
            for (int seen = mostAtOnce; now > seen && !mostAtOnce.compare_exchange_weak(seen, now);) {
            }
            {
                std::lock_guard lock(mutex);
                threads.insert(std::this_thread::get_id());
                ++ran;
            }
            --running;
        });
    }

    queue.waitUntilIdle();

    EXPECT_EQ(ran, 200);
    // The calling thread must never run a block itself, not even while it sits in waitUntilIdle.
    EXPECT_FALSE(threads.contains(std::this_thread::get_id()));
    // Workers end when the queue runs dry and new ones start, so more than three threads may
    // take part, never more than three at once.
    EXPECT_LE(mostAtOnce, 3);
}

TEST(GlobalQueue, blocksRunConcurrently) {
    // Each block waits for the other to start, which only a second worker can make happen.
    GlobalQueue queue(2);
    std::mutex mutex;
    std::condition_variable changed;
    int started = 0;
    std::atomic<int> metEachOther{0};
    for (int i = 0; i < 2; ++i) {
        queue.async([&] {
            std::unique_lock lock(mutex);
            ++started;
            changed.notify_all();
            // With a single worker the first block would hold the only thread and time out after
            // hangGuard, so metEachOther reaching 2 proves two blocks were inside at the same
            // time.
            if (changed.wait_for(lock, hangGuard, [&] { return started == 2; })) ++metEachOther;
        });
    }

    queue.waitUntilIdle();

    EXPECT_EQ(metEachOther, 2);
}

TEST(GlobalQueue, waitUntilIdleIncludesBlocksQueuedByBlocksAndReturnsInsideABlock) {
    GlobalQueue queue(2);
    std::atomic<int> ran{0};
    queue.async([&] {
        // Called from a worker, waitUntilIdle must return at once; waiting would count this very
        // block as busy and never finish.
        queue.waitUntilIdle();  // would wait for itself
        queue.async([&] { ++ran; });
        ++ran;
    });

    // Must also cover the block that the outer block queues while it runs, so ran is 2 on return.
    queue.waitUntilIdle();

    EXPECT_EQ(ran, 2);
}

TEST(GlobalQueue, aThrowingBlockLeavesTheQueueWorking) {
    GlobalQueue queue(1);
    std::atomic<int> ran{0};
    // One std::exception and one plain int are thrown; with a single worker, the third block still
    // running shows neither ended that worker or the queue.
    queue.async([] { throw std::runtime_error("disk gone"); });
    queue.async([] { throw 7; });
    queue.async([&] { ++ran; });

    queue.waitUntilIdle();

    EXPECT_EQ(ran, 1);
}

TEST(GlobalQueue, destroyingTheQueueRunsWhatIsStillQueued) {
    std::atomic<int> ran{0};
    {
        GlobalQueue queue(1);
        // All 50 blocks share one worker, so most are still queued when the scope ends; the
        // destructor must run them before returning.
        for (int i = 0; i < 50; ++i) queue.async([&] { ++ran; });
    }
    EXPECT_EQ(ran, 50);
}

TEST(GlobalQueue, workersEndOnceNothingIsLeftToRun) {
    GlobalQueue queue(3);
    EXPECT_EQ(queue.liveWorkerCount(), 0u) << "no thread before the first block";
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    for (int i = 0; i < 3; ++i) queue.async([released] { released.wait(); });
    // Each block is still parked on released, so three live workers right after async means a
    // thread was started per block up to the cap, and none before the first.
    EXPECT_EQ(queue.liveWorkerCount(), 3u);
    release.set_value();
    queue.waitUntilIdle();
    const auto deadline = std::chrono::steady_clock::now() + hangGuard;
    while (queue.liveWorkerCount() != 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    EXPECT_EQ(queue.liveWorkerCount(), 0u);
}

TEST(GlobalQueue, sharedQueueIsSmallAndWorks) {
    GlobalQueue& shared = GlobalQueue::shared();
    EXPECT_EQ(&shared, &GlobalQueue::shared());
    EXPECT_GE(shared.workerCount(), 2u);
    EXPECT_LE(shared.workerCount(), 4u);

    std::promise<std::thread::id> ranOn;
    shared.async([&] { ranOn.set_value(std::this_thread::get_id()); });
    shared.waitUntilIdle();
    EXPECT_NE(ranOn.get_future().get(), std::this_thread::get_id());
}

TEST(BackgroundThread, runsTheBlockOnANewThread) {
    std::promise<std::thread::id> ranOn;
    auto result = ranOn.get_future();
    BackgroundThread::start([&ranOn] { ranOn.set_value(std::this_thread::get_id()); });

    // A bounded wait, so a block that never runs fails the test instead of hanging it.
    ASSERT_EQ(result.wait_for(hangGuard), std::future_status::ready);
    EXPECT_NE(result.get(), std::this_thread::get_id());
}

TEST(BackgroundThread, aThrowingBlockDoesNotEndTheProcess) {
    std::promise<void> reached;
    auto result = reached.get_future();
    BackgroundThread::start([&reached] {
        reached.set_value();
        throw std::runtime_error("network down");
    });
    // Waits until the first block is running before relying on the process having survived its
    // throw.
    ASSERT_EQ(result.wait_for(hangGuard), std::future_status::ready);
    // A second thread runs to completion after the first one threw.
    std::promise<void> second;
    BackgroundThread::start([&second] { second.set_value(); });
    EXPECT_EQ(second.get_future().wait_for(hangGuard), std::future_status::ready);
}
