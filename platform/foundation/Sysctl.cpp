/*
 * Answers named kernel values from the current device profile; any other name yields no value.
 */
#include "platform/foundation/Sysctl.h"

#include "platform/foundation/DeviceProfile.h"

namespace foundation {

std::optional<std::string> Sysctl::stringByName(const std::string& name) {
    if (name == "hw.machine") return DeviceProfile::current().machineIdentifier();
    return std::nullopt;
}

}  // namespace foundation
