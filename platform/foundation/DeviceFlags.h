#pragma once

#include <string>
#include <vector>

#include "platform/foundation/DeviceProfile.h"

namespace foundation {

// The device flags every program shares (--device, --root, --headless, ...) and the environment
// variables that give their defaults. Programs go through DeviceProfile::fromArguments.
class DeviceFlags {
public:
    // arguments[0] is the program name. Environment values apply first; a flag on the command
    // line replaces its variable. The first bad value stops parsing with an error text.
    static DeviceProfile::Parsed parse(const std::vector<std::string>& arguments);
};

}  // namespace foundation
