#pragma once

#include <string>

// The run-time screen's abbreviated duration texts, counted the way the calendar counts the time
// from (now - seconds) up to now:
//
//   seconds < 60          "%lds"            59s, and every negative value (-90s)
//   60 <= seconds < 3600  "%ldm %lds"       12m 20s
//   3600 <= ... < 86400   "%ldh %ldm"       1h 0m
//   86400 <= seconds      "%ldd %ldh %ldm"  1d 0h 0m
//
// Each part is a whole number: the smallest unit shown drops any remainder (125.7 gives 2m 5s),
// and zero parts are shown. Days are calendar days in the local time zone, so a day that
// crosses a clock change is 23 or 25 hours long; hours, minutes and seconds are exact.
class RuntimeDuration {
public:
    // Shown for an estimate that is not a finite number (the model's "nan" and "inf" texts when a
    // capacity reads 0) and for one whose whole parts no 64-bit count can hold.
    static constexpr const char* unknownText = "--";

    // now is in seconds since 1970 and only places the days on the calendar.
    static std::string text(double seconds, double now);
};
