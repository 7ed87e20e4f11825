#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/DeviceFlags.h"
#include "platform/foundation/DeviceProfile.h"

namespace ui {

// A program's command line and the environment's settings of its run, read before anything else
// runs: nothing here needs a display.
struct CommandLine {
    std::string program;  // the name that begins each of the program's messages
    foundation::DeviceProfile profile;
    // The values of the program's own flags, by name without the dashes.
    std::map<std::string, std::string> values;
    // AMPORA_BUNDLE_DIR, a folder that replaces the program's own bundle; empty when unset.
    std::string bundleOverride;
    // AMPORA_WINDOW_SCALE: window pixels per point, 1 or 2.
    double windowZoom = 1;
    // Set when the program is to end at once: 0 once --help (or -h) has printed the usage text
    // on standard output (1 when it could not); 2 once a bad flag, value or variable has been
    // reported, by name, on standard error.
    std::optional<int> exitStatus;

    // argv as main has it; ownFlags are the program's flags beyond the device flags.
    static CommandLine read(int argc, const char* const* argv, const std::string& program,
                            const std::vector<foundation::ProgramFlag>& ownFlags = {});
};

}  // namespace ui
