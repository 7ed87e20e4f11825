#pragma once

#include <cstddef>
#include <functional>

namespace net {

// Counts the requests handed over whose handlers are not yet queued on the main run loop. Queuing
// the handlers and leaving the count happen as one step, so that whoever sees the count reach 0
// finds every handler already queued, and a handler never runs while its request still counts.
class QtNetInFlight {
public:
    static void begin();
    // Queues block as foundation::postToMain does (dropped when no main loop is installed) and ends
    // one request.
    static void end(std::function<void()> block);

    static std::size_t count();
    static bool waitUntilIdle(double seconds);
};

}  // namespace net
