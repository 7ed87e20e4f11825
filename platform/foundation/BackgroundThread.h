#pragma once

#include <functional>

namespace foundation {

// A new detached thread for one block (performSelectorInBackground). Whatever the block touches
// must outlive it; an exception escaping the block is dropped.
class BackgroundThread {
public:
    static void start(std::function<void()> block);
    // Blocks until no thread started here is running or seconds have passed; whether none is.
    // For programs on a virtual clock, which must let real-time work finish before moving on.
    static bool waitUntilIdle(double seconds);

    // Runs block on this thread, reporting and dropping an exception that escapes it, so that a
    // thread serving many blocks survives a failing one. who names the caller in the report.
    static void runGuarded(const char* who, const std::function<void()>& block);
};

}  // namespace foundation
