#pragma once

// Implemented in platform/qt/QtApplicationMain.cpp.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Application.h"
#include "platform/ui/CommandLine.h"

namespace ui {

using ApplicationDelegateFactory = std::function<std::shared_ptr<ApplicationDelegate>()>;

// The program's whole run, after CommandLine::read: opens the app bundle at bundlePath (or the
// command line's AMPORA_BUNDLE_DIR), installs the battery the profile names, makes the delegate,
// finishes launching and runs the main loop. Returns the process's exit status: 2 for a bad
// events file (each bad line is reported on standard error before anything launches), 1 without
// a display to open the window on (reported on one line of standard error that suggests
// --headless), 1 when a snapshot or the view dump could not be written.
//
// With a window: the key window is shown at the screen's size in points (AMPORA_WINDOW_SCALE=2
// doubles it), titled windowTitle, in a desktop window of fixed size; a click taps, a drag
// swipes, the wheel scrolls, "r" rotates the device, Escape quits.
// With --headless: the run is on a virtual clock and lasts --run-for seconds, or until the last
// event of --events if that comes later.
// Either way events replay at their times, --snapshot DIR receives DIR/NAME.png for each
// snapshot event and DIR/window.png at the end (2 pixels per point), and --dump-views FILE the
// view dump at the end.
int ApplicationMain(const CommandLine& commandLine, const std::string& windowTitle, const std::string& bundlePath,
                    const ApplicationDelegateFactory& makeDelegate);

}  // namespace ui
