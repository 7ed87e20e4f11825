#pragma once

#include <string>
#include <vector>

#include "platform/foundation/ManualRunLoop.h"
#include "platform/qt/EventScript.h"
#include "platform/ui/ApplicationMain.h"

namespace ui {

// A run without a window on a virtual clock: launches the application, replays the events at
// their times, lets the clock run to the end and writes the pictures and the view dump.
class HeadlessSession {
public:
    struct Options {
        std::vector<ScriptEvent> events;
        // Seconds of virtual time; the run lasts at least until the last event.
        double runFor = 0;
        std::string snapshotFolder;
        std::string dumpPath;
    };

    explicit HeadlessSession(Options options);

    // 0, or 1 when a picture or the dump could not be written. Needs a QGuiApplication for the
    // pictures; the main run loop and the clock are the session's until it returns.
    int run(const ApplicationDelegateFactory& makeDelegate);

private:
    // Fires what falls due up to time, letting background work finish and report at the end.
    void advanceTo(double time);

    Options options_;
    foundation::ManualRunLoop loop_;
};

}  // namespace ui
