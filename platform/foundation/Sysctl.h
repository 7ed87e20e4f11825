#pragma once

#include <optional>
#include <string>

namespace foundation {

// The kernel's named values. Only "hw.machine" is known: the device profile's machine identifier,
// or the kernel's machine name when the profile names none.
class Sysctl {
public:
    static std::optional<std::string> stringByName(const std::string& name);
};

}  // namespace foundation
