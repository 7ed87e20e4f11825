#pragma once

// Implemented in platform/qt/QtApplicationMain.cpp.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Application.h"

namespace ui {

using ApplicationDelegateFactory = std::function<std::shared_ptr<ApplicationDelegate>()>;

// The program's whole run: reads the device profile from the arguments (and environment), opens
// the app bundle at bundlePath (AMPORA_BUNDLE_DIR overrides it), installs the battery the profile
// names, makes the delegate, finishes launching and runs the main loop. Returns the process's
// exit status: 2 for bad flags or a bad events file (each bad line is reported on standard
// error before anything launches), 1 when a snapshot or the view dump could not be written.
//
// With a window: the key window is shown at the screen's size in points (AMPORA_WINDOW_SCALE=2
// doubles it); a click taps, a drag swipes, "r" rotates the device, Escape quits.
// With --headless: the run is on a virtual clock and lasts --run-for seconds, or until the last
// event of --events if that comes later.
// Either way events replay at their times, --snapshot DIR receives DIR/NAME.png for each
// snapshot event and DIR/window.png at the end (2 pixels per point), and --dump-views FILE the
// view dump at the end.
int ApplicationMain(int argc, char** argv, const std::string& bundlePath,
                    const ApplicationDelegateFactory& makeDelegate);

}  // namespace ui
