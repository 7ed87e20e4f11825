#include "app/model/FixedNotation.h"

#include <charconv>
#include <cmath>

std::string fixedNotation(double value, int decimals) {
    if (std::isnan(value)) return "nan";
    // The widest finite double in fixed notation: sign, 309 digits, point and the decimals.
    char buffer[320 + 100];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}
