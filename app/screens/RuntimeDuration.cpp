#include "app/screens/RuntimeDuration.h"

#include <cmath>
#include <ctime>

namespace {

constexpr double minute = 60;
constexpr double hour = 3600;
constexpr double day = 86400;
// 2^63: the first count that a 64-bit long cannot hold.
constexpr double countLimit = 9223372036854775808.0;
// Beyond about 2,700 years the C calendar's fields may overflow; longer spans count 86400-second
// days, which is all a clock change could alter anyway.
constexpr double calendarDayLimit = 1'000'000;

struct Split {
    double whole;  // whole units
    double rest;   // seconds left over, 0 <= rest < unit
};

// For seconds >= 0. fmod is exact, so no rounding carries a remainder into the whole units.
Split split(double seconds, double unit) {
    const double rest = std::fmod(seconds, unit);
    return {(seconds - rest) / unit, rest};
}

std::string part(double count, const char* unit) { return std::to_string(static_cast<long>(count)) + unit; }

// Seconds from startSecond to the same local clock reading days later (mktime keeps the clock
// reading across a clock change, so such a day lasts 23 or 25 hours).
double calendarSpan(const std::tm& start, std::time_t startSecond, long days) {
    std::tm later = start;
    later.tm_mday += static_cast<int>(days);
    later.tm_isdst = -1;
    const std::time_t moment = std::mktime(&later);
    if (moment == static_cast<std::time_t>(-1)) return static_cast<double>(days) * day;
    return static_cast<double>(moment - startSecond);
}

// Whole calendar days from (now - seconds) to now, and the seconds after the last of them.
Split splitDays(double seconds, double now) {
    const Split fixed = split(seconds, day);
    if (fixed.whole > calendarDayLimit || !std::isfinite(now)) return fixed;
    // The start's fraction of a second cancels out: spans are counted from its whole second.
    const auto startSecond = static_cast<std::time_t>(std::floor(now - seconds));
    std::tm start{};
    if (!localtime_r(&startSecond, &start)) return fixed;
    auto days = static_cast<long>(fixed.whole);
    while (days > 0 && calendarSpan(start, startSecond, days) > seconds) --days;
    while (calendarSpan(start, startSecond, days + 1) <= seconds) ++days;
    return {static_cast<double>(days), seconds - calendarSpan(start, startSecond, days)};
}

std::string daysText(double seconds, double now) {
    const Split days = splitDays(seconds, now);
    if (days.whole >= countLimit) return RuntimeDuration::unknownText;
    const Split hours = split(days.rest, hour);
    return part(days.whole, "d ") + part(hours.whole, "h ") + part(split(hours.rest, minute).whole, "m");
}

}  // namespace

std::string RuntimeDuration::text(double seconds, double now) {
    if (std::isnan(seconds) || std::isinf(seconds)) return unknownText;
    if (seconds < minute) {
        // Negative values land here too; the count runs toward zero, as a calendar difference does.
        if (seconds < -countLimit) return unknownText;
        return part(std::trunc(seconds), "s");
    }
    if (seconds < hour) {
        const Split minutes = split(seconds, minute);
        return part(minutes.whole, "m ") + part(std::floor(minutes.rest), "s");
    }
    if (seconds < day) {
        const Split hours = split(seconds, hour);
        return part(hours.whole, "h ") + part(split(hours.rest, minute).whole, "m");
    }
    return daysText(seconds, now);
}
