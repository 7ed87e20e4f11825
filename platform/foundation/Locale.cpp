#include "platform/foundation/Locale.h"

#include <locale.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>

#include "platform/foundation/DeviceProfile.h"

namespace foundation {

namespace {

// One printf conversion: its text, and the same without length modifiers ("%8.2f").
struct Conversion {
    std::string_view text;
    std::string bare;
    char kind = 0;
};

// Reads the conversion at the start of format (just after its '%'). kind stays 0 when it is not
// one this class formats: '*' widths, strings, pointers, "%n", or absurd widths.
Conversion readConversion(std::string_view format) {
    const std::size_t flagsEnd = format.find_first_not_of("-+ #0");
    const std::size_t widthEnd = format.find_first_not_of("0123456789", flagsEnd);
    std::size_t precisionEnd = widthEnd;
    if (widthEnd < format.size() && format[widthEnd] == '.')
        precisionEnd = format.find_first_not_of("0123456789", widthEnd + 1);
    const std::size_t modifiersEnd = format.find_first_not_of("hlLqjzt", precisionEnd);
    if (modifiersEnd == std::string_view::npos) return {format, {}, 0};
    Conversion conversion{format.substr(0, modifiersEnd + 1), {}, 0};
    const char kind = format[modifiersEnd];
    const bool sane = widthEnd - flagsEnd <= 3 && precisionEnd - widthEnd <= 4;
    if (sane && kind != 0 && std::strchr("fFeEgGaAdiouxX", kind)) {
        conversion.bare = "%" + std::string(format.substr(0, precisionEnd));
        conversion.kind = kind;
    }
    return conversion;
}

long long integerPart(double value) {
    if (std::isnan(value)) return 0;
    constexpr double limit = 9.2e18;  // inside long long's range, outside any real reading
    return static_cast<long long>(std::fmax(-limit, std::fmin(limit, value)));
}

// snprintf in the C locale, whatever the process locale is.
std::string formatInC(const Conversion& conversion, double value) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    const locale_t previous = uselocale(cLocale);
    char buffer[2048];  // fits "%999.999f" of the largest double
    if (std::strchr("di", conversion.kind)) {
        std::snprintf(buffer, sizeof buffer, (conversion.bare + "ll" + conversion.kind).c_str(), integerPart(value));
    } else if (std::strchr("ouxX", conversion.kind)) {
        std::snprintf(buffer, sizeof buffer, (conversion.bare + "ll" + conversion.kind).c_str(),
                      static_cast<unsigned long long>(integerPart(value)));
    } else {
        std::snprintf(buffer, sizeof buffer, (conversion.bare + conversion.kind).c_str(), value);
    }
    uselocale(previous);
    return buffer;
}

// Formats the conversion at the start of rest (just after its '%') and consumes it; only the
// first number conversion takes the value.
void appendConversion(std::string& result, std::string_view& rest, double value, bool& valueUsed,
                      const std::string& separator) {
    const Conversion conversion = readConversion(rest);
    rest.remove_prefix(conversion.text.size());
    if (conversion.text == "%") {
        result += '%';
    } else if (conversion.kind && !valueUsed) {
        valueUsed = true;
        std::string number = formatInC(conversion, value);
        if (const std::size_t point = number.find('.'); point != std::string::npos) number.replace(point, 1, separator);
        result += number;
    } else {
        (result += '%') += conversion.text;
    }
}

}  // namespace

Locale::Locale(std::string name) : name_(std::move(name)) {}

Locale Locale::current() { return Locale(DeviceProfile::current().locale); }

std::string Locale::format(const char* printfFormat, double value) const {
    const std::string separator = decimalSeparator();
    std::string result;
    bool valueUsed = false;
    for (std::string_view rest = printfFormat ? printfFormat : ""; !rest.empty();) {
        const std::size_t percent = rest.find('%');
        result += rest.substr(0, percent);
        if (percent == std::string_view::npos) break;
        if (percent + 1 == rest.size()) {
            result += '%';
            break;
        }
        rest.remove_prefix(percent + 1);
        appendConversion(result, rest, value, valueUsed, separator);
    }
    return result;
}

}  // namespace foundation
