#pragma once

#include <functional>

class QObject;

namespace net {

// The process's one network thread: a Qt event loop of its own on which every request runs, so
// that requests work whatever drives the main thread (Qt's loop or a manual loop) and whichever
// thread hands them over. It starts on first use, once the launch gate is open (work handed over
// before waits for it), and stops when no request is left, when the Qt application object that it
// started under is destroyed, or at process exit; a later use starts a new one.
class QtNetworkThread {
public:
    // Runs work on the network thread with a context object living there (parent for the
    // request's objects; destroyed when the thread stops). Callable from any thread. False,
    // and work dropped unrun, when there is no Qt application object.
    static bool run(std::function<void(QObject& context)> work);
    // Called on the network thread's loop after a request has ended: stops the thread when no
    // request is left in flight.
    static void stopIfIdle();
    // Stops the thread, dropping requests still in flight; their handlers never run.
    static void stop();
    // Whether the thread exists and is not winding down.
    static bool isRunning();
};

}  // namespace net
