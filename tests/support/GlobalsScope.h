#pragma once

namespace foundation {
class RunLoop;
}

// Every process-wide global the tests touch, at its launch value when the scope begins, on
// reset() and again when it ends: the app's launch-time globals and its shared objects, the
// pane's globals and registries, the alert queue, the recorded Darwin notifications and shell
// commands, the power source and the battery record class, the ad log level, the launch gate,
// the clock, the device profile, the main bundle, the standard user defaults, the application
// with its device, the appearance proxies and the main run loop.
//
// A fixture holds one as its first member (after the run loop it installs, which must outlive it:
// the app's objects it lets go of may still cancel their timers on that loop), so that whatever a
// test made is gone before the scope puts the globals back. One scope per fixture: a second one
// would uninstall the first one's loop.
class GlobalsScope {
public:
    GlobalsScope();
    // Also installs mainLoop as the main run loop, and again after each reset().
    explicit GlobalsScope(foundation::RunLoop& mainLoop);
    ~GlobalsScope();
    GlobalsScope(const GlobalsScope&) = delete;
    GlobalsScope& operator=(const GlobalsScope&) = delete;

    // Everything back at launch values now, as for a new test (a table's next device).
    void reset();

    // Only the app's launch-time globals and the objects it shares, as before its launch sequence.
    static void resetLaunchGlobals();

private:
    static void resetAll();

    foundation::RunLoop* mainLoop_ = nullptr;
};
