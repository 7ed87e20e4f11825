/*
 * Reads the system version from the device profile and compares dotted version strings
 * numerically, component by component. compare peels one component off each side with
 * nextComponent and turns it into a number with componentValue. A side that has run out yields
 * empty components worth 0, so "1.2" equals "1.2.0" and "1.10" is greater than "1.9".
 */
#include "platform/foundation/SystemVersion.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "platform/foundation/DeviceProfile.h"

namespace foundation {

namespace {

// The leading decimal digits of component, saturating rather than overflowing.
std::uint64_t componentValue(std::string_view component) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(component.data(), component.data() + component.size(), value);
    // Saturating keeps an overlong number greater than any shorter one.
    if (error == std::errc::result_out_of_range) return std::numeric_limits<std::uint64_t>::max();
    // A component with no leading digit, such as "beta" or the empty piece in "1..2", counts as 0,
    // and "3a" counts as 3.
    return end == component.data() ? 0 : value;
}

// Splits off the component before the next '.', leaving the rest in version.
std::string_view nextComponent(std::string_view& version) {
    const std::size_t dot = version.find('.');
    const std::string_view component = version.substr(0, dot);
    version = dot == std::string_view::npos ? std::string_view{} : version.substr(dot + 1);
    return component;
}

}  // namespace

std::string SystemVersion::current() { return DeviceProfile::current().systemVersion; }

int SystemVersion::compare(std::string_view a, std::string_view b) {
    while (!a.empty() || !b.empty()) {
        const std::uint64_t left = componentValue(nextComponent(a));
        const std::uint64_t right = componentValue(nextComponent(b));
        if (left != right) return left < right ? -1 : 1;
    }
    return 0;
}

}  // namespace foundation
