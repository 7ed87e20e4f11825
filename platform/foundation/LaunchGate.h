#pragma once

#include <functional>

namespace foundation {

// Work that a program's first frame does not need waits behind this gate, so that starting it
// (the network stack with its TLS backend and proxy set-up) does not delay what the user sees
// first. A program with a window closes the gate before it launches and opens it once the first
// frame is on screen; while the gate is open (always, in tests, tools and headless runs) work
// runs at once. Callable from any thread.
class LaunchGate {
public:
    static void close();
    // Runs what waited, in the order it came, on the calling thread.
    static void open();
    static bool isOpen();
    // Runs block now when the gate is open, else when it opens.
    static void whenOpen(std::function<void()> block);
    // Drops what waited, unrun, and opens the gate (a program ending before its first frame).
    static void reset();
};

}  // namespace foundation
