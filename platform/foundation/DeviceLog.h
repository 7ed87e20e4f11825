#pragma once

#include <string>

namespace foundation {

// The device's logs below "/var/mobile/Library/Logs/" (under the device root): side effects that
// have no Linux counterpart (notifications posted, commands not run, addresses opened) are written
// down there, one entry a line, so that a run can be checked from outside.
class DeviceLog {
public:
    // Appends entry and a line break to the log at devicePath. A line break inside the entry is
    // written as "\n" (likewise "\r"), so an entry never spans lines or forges a second one.
    // False when the log cannot be written, as when a symbolic link stands in place of it or of a
    // folder on its way below the device root (FileManager); callers go on without it.
    static bool append(const std::string& devicePath, const std::string& entry);
};

}  // namespace foundation
