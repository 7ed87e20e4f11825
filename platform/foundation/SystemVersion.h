#pragma once

#include <string>
#include <string_view>

namespace foundation {

class SystemVersion {
public:
    // The device profile's system version, such as "10.2".
    static std::string current();
    // Numeric, component by component, missing components as 0: "7.1.2" < "8.0" == "8" < "10.2".
    // A component that is not a number reads as its leading digits, else 0 ("3b" as 3, "beta"
    // as 0). Negative, zero or positive.
    static int compare(std::string_view a, std::string_view b);
    static bool currentIsBelow(std::string_view version) { return compare(current(), version) < 0; }
};

}  // namespace foundation
