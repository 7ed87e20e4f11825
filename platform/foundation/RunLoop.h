#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace foundation {

// The main thread's run loop: timers, calls after a delay and queued blocks. Programs install the
// Qt event loop; tests install a ManualRunLoop on a virtual clock.
class RunLoop {
public:
    using Block = std::function<void()>;
    using TimerId = std::uint64_t;

    RunLoop() = default;
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;
    virtual ~RunLoop();

    // The installed main loop. Installing is done once by a program's main or a test fixture;
    // asking for it before that is a programming error (std::logic_error). A loop that is
    // destroyed while installed uninstalls itself.
    static RunLoop& main();
    static void setMain(RunLoop* loop);
    static bool hasMain();

    // Seconds on this loop's monotonic clock.
    virtual double now() const = 0;

    // Fires block after delay seconds, then every repeatInterval seconds while repeatInterval > 0.
    // Timer calls are main-thread only; a negative delay counts as 0.
    virtual TimerId schedule(double delay, double repeatInterval, Block block) = 0;
    // Cancelling an unknown or finished timer does nothing. A timer may cancel itself while firing.
    virtual void cancel(TimerId id) = 0;
    // Queues block to run on the main thread soon; callable from any thread, never waits.
    virtual void post(Block block) = 0;

    TimerId performAfterDelay(double delay, Block block) { return schedule(delay, 0, std::move(block)); }

    // Expires when this loop is destroyed, so that a timer's owner outliving the loop can tell.
    std::weak_ptr<void> lifetime() const { return lifetime_; }

protected:
    // Repeat intervals are at least this long (a tenth of a millisecond), as on the phone platform.
    static constexpr double minimumRepeatInterval = 0.0001;

private:
    std::shared_ptr<void> lifetime_ = std::make_shared<char>(0);
};

// Runs block on the main run loop soon; callable from any thread. Without a main loop (a test that
// installs none, or a worker finishing after the program uninstalled it at exit) nothing runs
// blocks on the main thread, so block is dropped: work meant for the main thread never runs on
// the calling one. An empty block is ignored. A block not queued is left to the caller, which
// destroys it (and what it holds) outside any lock it holds.
void postToMain(RunLoop::Block&& block);

// The same for work on an object: action(object) runs only if the object is still there by then,
// so that the work need not keep it alive.
template <class T, class Action>
void postToMain(std::weak_ptr<T> object, Action action) {
    postToMain(RunLoop::Block([object = std::move(object), action = std::move(action)]() mutable {
        if (auto alive = object.lock()) action(*alive);
    }));
}

}  // namespace foundation
