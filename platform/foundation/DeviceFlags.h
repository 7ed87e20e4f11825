#pragma once

#include <string>
#include <vector>

#include "platform/foundation/DeviceProfile.h"

namespace foundation {

// A flag of one program beyond the device flags, such as the settings host's "--bundle DIR". It
// takes a value.
struct ProgramFlag {
    std::string name;       // without the dashes
    std::string valueName;  // the value in the usage text, such as "DIR"
    std::string meaning;
};

// The device flags every program shares (--device, --root, --headless, ...) and the environment
// variables that give their defaults.
class DeviceFlags {
public:
    // arguments[0] is the program name. Environment values apply first; a flag on the command
    // line replaces its variable. Every argument must be a device flag or one of programFlags,
    // which land in Parsed::programValues. Parsing stops at the first unknown flag, stray
    // argument, flag without its value or bad value, with an error text naming the flag (or the
    // variable), and at --help or -h, with help set and nothing else read.
    static DeviceProfile::Parsed parse(const std::vector<std::string>& arguments,
                                       const std::vector<ProgramFlag>& programFlags = {});
    // What --help prints: every flag with its meaning, the program's own last, and the variables.
    static std::string usage(const std::string& program, const std::vector<ProgramFlag>& programFlags = {});
};

}  // namespace foundation
