#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Application.h"

namespace ui {

using ApplicationDelegateFactory = std::function<std::unique_ptr<ApplicationDelegate>()>;

// The program's whole run: reads the device profile from the arguments (and environment), opens
// the app bundle at bundlePath (AMPORA_BUNDLE_DIR overrides it), installs the battery the profile
// names, makes the delegate, finishes launching and runs the main loop: the Qt event loop with a
// window, or a virtual clock with --headless. Returns the process's exit status.
int ApplicationMain(int argc, char** argv, const std::string& bundlePath,
                    const ApplicationDelegateFactory& makeDelegate);

}  // namespace ui
