/*
 * Tests the run-loop layer. It covers a manual loop whose clock moves only when a test advances
 * it, and timers built on whichever loop is installed as main. It also covers posting to the main
 * loop, an injectable wall clock, and the Qt-backed loop run for real. The expected logs and clock
 * readings pin down how the manual loop orders posted blocks and timers. Most tests share a
 * fixture that owns the manual loop and a GlobalsScope constructed with it.
 */
#include "platform/foundation/Clock.h"
#include "platform/foundation/ManualRunLoop.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/qt/QtRunLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/GlobalsScope.h"

using foundation::ManualRunLoop;
using foundation::RunLoop;
using foundation::Timer;

namespace {

// Installs a fresh manual loop as the main loop for each test.
class ManualRunLoopTest : public testing::Test {
protected:
    // A block that logs label and the clock reading when it runs.
    RunLoop::Block logAs(std::string label) {
        // The label is captured by value so the block stays valid after logAs returns.
        // std::to_string gives six decimals, so cutting to four characters logs 0.5 as "0.50" and
        // 1 as "1.00".
        return [this, label] { log.push_back(label + "@" + std::to_string(loop.now()).substr(0, 4)); };
    }

    // Declared before globals, so the loop is built before the scope that takes it and destroyed
    // after it.
    ManualRunLoop loop;
    GlobalsScope globals{loop};
    // Filled by the blocks from logAs; tests compare it with the whole expected sequence.
    std::vector<std::string> log;
};

}  // namespace

TEST_F(ManualRunLoopTest, repeatingTimerFiresOncePerIntervalAndClockReadsItsDueTime) {
    std::vector<double> times;
    // First due at 1 and then every second, so advancing 45 seconds gives due times 1, 2, …, 45.
    // Each one must be seen as the clock reading inside its own callback.
    loop.schedule(1, 1, [&] { times.push_back(loop.now()); });

    // A single long advance must still fire each repetition separately rather than merging them.
    loop.advance(45);

    ASSERT_EQ(times.size(), 45u);
    for (std::size_t i = 0; i < times.size(); ++i) EXPECT_DOUBLE_EQ(times[i], static_cast<double>(i + 1));
    EXPECT_DOUBLE_EQ(loop.now(), 45);
}

TEST_F(ManualRunLoopTest, timersFireInDueOrderWithTiesInSchedulingOrder) {
    loop.schedule(2, 0, logAs("late"));
    loop.schedule(0.5, 1.5, logAs("repeat"));
    loop.schedule(2, 0, logAs("tie"));
    loop.performAfterDelay(1, logAs("early"));

    // Trace: repeat fires at 0.5, early at 1, then three timers tie at 2, repeat fires again at
    // 3.5. At 2.00 the order late, repeat, tie follows scheduling order, so the re-armed repeat
    // keeps its place between the other two.
    loop.advance(3.5);

    EXPECT_EQ(log, (std::vector<std::string>{"repeat@0.50", "early@1.00", "late@2.00", "repeat@2.00", "tie@2.00",
                                             "repeat@3.50"}));
}

TEST_F(ManualRunLoopTest, postedBlocksRunBeforeTimersDueAtTheSameMoment) {
    loop.schedule(1, 0, [this] {
        log.push_back("first timer");
        loop.post(logAs("posted by timer"));
    });
    loop.schedule(1, 0, logAs("second timer"));
    loop.schedule(0, 0, logAs("due now"));
    loop.post(logAs("posted"));

    // Trace: at 0 the posted block runs before the zero-delay timer. At 1 the block posted by the
    // first timer runs before the second timer due at that same moment.
    loop.advance(1);

    EXPECT_EQ(log, (std::vector<std::string>{"posted@0.00", "due now@0.00", "first timer", "posted by timer@1.00",
                                             "second timer@1.00"}));
}

TEST_F(ManualRunLoopTest, callbacksMayCancelThemselvesAndOtherTimers) {
    int repeats = 0;
    // Declared before the call so the callback, capturing by reference, reads the id assigned once
    // schedule returns.
    RunLoop::TimerId self = 0;
    self = loop.schedule(1, 1, [&] {
        if (++repeats == 3) loop.cancel(self);
    });
    const RunLoop::TimerId victim = loop.schedule(2.5, 0, logAs("cancelled"));
    // Fires at 2 and removes the victim before its due time of 2.5, so "cancelled" never logs.
    loop.schedule(2, 0, [&] { loop.cancel(victim); });
    loop.cancel(12345);  // unknown ids are ignored

    loop.advance(10);

    EXPECT_EQ(repeats, 3);
    EXPECT_TRUE(log.empty());
    // None are left: the self-cancelled repeat, the cancelled victim and the two one-shots that
    // already fired.
    EXPECT_EQ(loop.timerCount(), 0u);
}

TEST_F(ManualRunLoopTest, timerScheduledByACallbackFiresWithinTheSameAdvanceWhenDue) {
    // Fires at 1 and adds a timer due at 1.5, which is still inside the advance to 2, so it runs
    // in the same call.
    loop.schedule(1, 0, [this] { loop.performAfterDelay(0.5, logAs("follow-up")); });
    loop.schedule(1, 0, [this] { loop.performAfterDelay(5, logAs("too late")); });

    loop.advance(2);

    EXPECT_EQ(log, (std::vector<std::string>{"follow-up@1.50"}));
    // The 5-second follow-up was added at 1, so it is due at 6 and stays pending.
    EXPECT_DOUBLE_EQ(loop.nextDue().value_or(-1), 6);
}

TEST_F(ManualRunLoopTest, smallStepsAddUpToTheTimersDueTime) {
    int tenths = 0;
    int seconds = 0;
    loop.schedule(0.1, 0.1, [&] { ++tenths; });
    loop.schedule(1, 0, [&] { ++seconds; });

    // Ten steps of 0.1 in doubles sum to 0.9999999999999999, not 1. The expected counts require
    // that rounding never loses the one-second firing or a tenth.
    for (int i = 0; i < 10; ++i) loop.advance(0.1);

    EXPECT_EQ(tenths, 10);
    EXPECT_EQ(seconds, 1);
}

TEST_F(ManualRunLoopTest, runPendingRunsQueuedBlocksWithoutMovingTheClock) {
    loop.schedule(0, 0, logAs("timer"));
    loop.post([this] {
        log.push_back("outer");
        loop.post(logAs("queued by a block"));
    });

    // Blocks posted while draining also run, but the zero-delay timer is not fired, so one timer
    // remains.
    loop.runPending();

    EXPECT_EQ(log, (std::vector<std::string>{"outer", "queued by a block@0.00"}));
    EXPECT_EQ(loop.timerCount(), 1u);
}

TEST_F(ManualRunLoopTest, postFromOtherThreadsLosesNothing) {
    std::atomic<int> ran{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            // Four threads post 1000 blocks each concurrently; all are joined before draining, so
            // every post has finished.
            for (int i = 0; i < 1000; ++i) loop.post([&] { ++ran; });
        });
    }
    for (std::thread& thread : threads) thread.join();

    loop.runPending();

    EXPECT_EQ(ran, 4000);
}

TEST_F(ManualRunLoopTest, scheduledTimerRepeatsUntilInvalidated) {
    int fired = 0;
    // Timer schedules on the installed main loop, here the fixture's manual loop.
    auto timer = Timer::scheduledTimer(1, true, [&] { ++fired; });
    loop.advance(3);
    // After firings at 1, 2 and 3, invalidating removes the loop's entry, so the second advance
    // adds none.
    timer->invalidate();
    loop.advance(3);

    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(timer->isValid());
    EXPECT_EQ(loop.timerCount(), 0u);
}

TEST_F(ManualRunLoopTest, oneShotTimerFiresOnceAndThenIsInvalid) {
    int fired = 0;
    auto timer = Timer::scheduledTimer(2, false, [&] { ++fired; });
    loop.advance(1);
    EXPECT_TRUE(timer->isValid());
    loop.advance(10);

    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer->isValid());
}

TEST_F(ManualRunLoopTest, destroyingATimerCancelsIt) {
    int fired = 0;
    // The returned pointer is destroyed at once; destruction alone must cancel the loop entry.
    Timer::scheduledTimer(1, true, [&] { ++fired; }).reset();
    loop.advance(5);

    EXPECT_EQ(fired, 0);
    EXPECT_EQ(loop.timerCount(), 0u);
}

TEST_F(ManualRunLoopTest, timerMayInvalidateOrDestroyItselfInItsCallback) {
    std::unique_ptr<Timer> invalidating;
    std::unique_ptr<Timer> destroying;
    int invalidatingFired = 0;
    int destroyingFired = 0;
    invalidating = Timer::scheduledTimer(1, true, [&] {
        ++invalidatingFired;
        invalidating->invalidate();
    });
    // After destroying.reset() frees the Timer from inside its own callback, the closure still
    // reads its captured label.
    destroying = Timer::scheduledTimer(1, true, [&, label = std::string("kept alive")] {
        ++destroyingFired;
        destroying.reset();
        log.push_back(label);  // the loop still holds this closure
    });

    loop.advance(5);

    EXPECT_EQ(invalidatingFired, 1);
    EXPECT_EQ(destroyingFired, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"kept alive"}));
}

TEST(RunLoop, mainLoopMustBeInstalledAndUninstallsItselfWhenDestroyed) {
    // Clears any main loop left from elsewhere; main() must then throw rather than return nothing.
    RunLoop::setMain(nullptr);
    EXPECT_FALSE(RunLoop::hasMain());
    EXPECT_THROW(RunLoop::main(), std::logic_error);

    std::unique_ptr<Timer> timer;
    {
        ManualRunLoop loop;
        RunLoop::setMain(&loop);
        EXPECT_EQ(&RunLoop::main(), &loop);
        timer = Timer::scheduledTimer(1, true, [] {});
    }
    // Leaving the block destroyed the loop, which must have cleared itself as main while the timer
    // outlived it.
    EXPECT_FALSE(RunLoop::hasMain());
    timer.reset();  // its loop is gone; this must not touch it
}

// None of the cases runs the callback during postToMain itself. It runs only once the loop drains,
// and only while the weak pointer still locks; it receives the shared int by reference.
TEST(RunLoop, postToMainRunsOnTheLoopOnlyForAnObjectStillThereAndNeverWithoutALoop) {
    struct Case {
        const char* what;
        bool mainLoop;
        bool objectKept;
        std::vector<std::string> duringCall;
        std::vector<std::string> afterLoopRan;
    } cases[] = {
        {"on the loop", true, true, {}, {"ran 7"}},
        {"object gone before the loop runs", true, false, {}, {}},
        {"no main loop", false, true, {}, {}},
    };
    for (const Case& c : cases) {
        ManualRunLoop loop;
        RunLoop::setMain(c.mainLoop ? &loop : nullptr);
        std::vector<std::string> log;
        auto object = std::make_shared<int>(7);
        foundation::postToMain(std::weak_ptr<int>(object),
                               [&log](int& value) { log.push_back("ran " + std::to_string(value)); });
        EXPECT_EQ(log, c.duringCall) << c.what;
        if (!c.objectKept) object.reset();
        loop.runPending();
        EXPECT_EQ(log, c.afterLoopRan) << c.what;
        // Clears main before this iteration's loop is destroyed, so the next case starts without
        // one.
        RunLoop::setMain(nullptr);
    }
}

TEST(RunLoop, blockPostedFromAWorkerWithoutAMainLoopNeverRunsAndLetsGoOfWhatItHolds) {
    RunLoop::setMain(nullptr);
    std::atomic<bool> ran{false};
    auto held = std::make_shared<int>(0);
    // Locking the weak pointer gives the posted block a second reference. A use count back at 1
    // shows the block was dropped, not kept, when no main loop exists.
    std::thread([&ran, weakHeld = std::weak_ptr<int>(held)] {
        foundation::postToMain([&ran, held = weakHeld.lock()] { ran = true; });
    }).join();

    EXPECT_FALSE(ran);
    EXPECT_EQ(held.use_count(), 1);
}

TEST(Clock, injectedSourceReplacesTheSystemClockUntilReset) {
    ManualRunLoop loop;
    // The source reads the manual clock plus a fixed offset, so after advancing 2.5 seconds it
    // returns 1'500'000'002.5.
    foundation::Clock::setSource([&] { return 1'500'000'000.0 + loop.now(); });
    loop.advance(2.5);

    EXPECT_DOUBLE_EQ(foundation::Clock::secondsSince1970(), 1'500'000'002.5);
    // secondsSince2001 must be the same source reading less a fixed offset.
    EXPECT_DOUBLE_EQ(foundation::Clock::secondsSince2001(), 1'500'000'002.5 - 978'307'200.0);

    foundation::Clock::resetSource();
    // After the reset the system clock is back, checked against std::time with five seconds of
    // slack.
    EXPECT_NEAR(foundation::Clock::secondsSince1970(), static_cast<double>(std::time(nullptr)), 5);
}

TEST(QtRunLoop, runsTimersAndPostedBlocksUntilQuit) {
    foundation::QtRunLoop::ApplicationScope application;
    foundation::QtRunLoop loop;
    RunLoop::setMain(&loop);
    int ticks = 0;
    bool delayedRan = false;
    bool cancelledRan = false;
    std::atomic<bool> postedRan{false};

    auto timer = Timer::scheduledTimer(0.01, true, [&] { ++ticks; });
    loop.performAfterDelay(0.02, [&] { delayedRan = true; });
    // performAfterDelay returns an id, cancelled here before the loop ever runs.
    loop.cancel(loop.performAfterDelay(0.02, [&] { cancelledRan = true; }));
    // Posted from another thread before run starts, so run must pick it up.
    std::thread([&] { loop.post([&] { postedRan = true; }); }).join();
    // Ends the run after 0.2 seconds, long enough for 10 ms ticks and the 20 ms delay; run then
    // returns 0.
    loop.quitAfter(0.2);

    EXPECT_EQ(loop.run(), 0);
    EXPECT_GT(ticks, 0);
    EXPECT_TRUE(delayedRan);
    EXPECT_FALSE(cancelledRan);
    EXPECT_TRUE(postedRan);

    loop.quit();
    // quit was called with no run active, so the next run must end on it at once rather than after
    // 5 seconds.
    loop.quitAfter(5);  // a backstop: the quit above must end this run first
    EXPECT_EQ(loop.run(), 0);
    RunLoop::setMain(nullptr);
}
