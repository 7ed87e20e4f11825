/*
 * Checks how RuntimeDuration::text renders a span of seconds against a reference "now". It picks
 * units by size and drops the part below the smallest unit shown. Negative values, non-finite
 * values and values too large for the calendar get special handling. Days are counted in local
 * time, so some cases fix the process time zone with the TimeZone guard.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "app/screens/RuntimeDuration.h"

namespace {

// Sets the process's local time zone for one test and puts the old one back.
class TimeZone {
public:
    // Keeps any existing TZ so the destructor can put it back; tzset makes the C library re-read
    // the variable at once.
    explicit TimeZone(const char* name) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", name, 1);
        tzset();
    }
    ~TimeZone() {
        // With no TZ before, the variable is removed rather than left at the test's zone.
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> old_;
};

constexpr double midsummer2017 = 1'500'000'000;  // 2017-07-14, no clock change for weeks around
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Below 60 seconds only seconds appear, below 3600 minutes and seconds, below 86400 hours and
// minutes, and from there days, hours and minutes. Fractions are cut off, not rounded: 59.99 gives
// "59s", and 90061.9 = 86400+3600+60+1.9 gives "1d 1h 1m".
TEST(RuntimeDuration, choosesUnitsByThresholdAndDropsTheRemainderOfTheSmallestUnit) {
    TimeZone zone("Europe/Berlin");
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {740.4, "12m 20s"}, {0, "0s"},           {59, "59s"},          {59.99, "59s"},         {60, "1m 0s"},
        {125.7, "2m 5s"},   {3599, "59m 59s"},   {3599.99, "59m 59s"}, {3600, "1h 0m"},        {20160, "5h 36m"},
        {86399, "23h 59m"}, {86400, "1d 0h 0m"}, {360000, "4d 4h 0m"}, {1382400, "16d 0h 0m"}, {90061.9, "1d 1h 1m"},
    };
    for (const auto& c : cases) EXPECT_EQ(RuntimeDuration::text(c.seconds, midsummer2017), c.text) << c.seconds;
}

// Fractions are cut toward zero (-0.4 to "0s", -90.7 to "-90s"), and negatives stay in seconds at
// any size.
TEST(RuntimeDuration, negativeValuesCountSecondsTowardZero) {
    EXPECT_EQ(RuntimeDuration::text(-0.4, midsummer2017), "0s");
    EXPECT_EQ(RuntimeDuration::text(-90.7, midsummer2017), "-90s");
    EXPECT_EQ(RuntimeDuration::text(-5000, midsummer2017), "-5000s");
}

// NaN, the infinities and magnitudes too big for a whole count all give the same placeholder.
TEST(RuntimeDuration, valuesWithoutAWholeCountShowTheUnknownText) {
    for (double seconds : {nan, -nan, inf, -inf, 1e300, -1e300, 86400 * 1e19})
        EXPECT_EQ(RuntimeDuration::text(seconds, midsummer2017), RuntimeDuration::unknownText) << seconds;
    EXPECT_EQ(std::string(RuntimeDuration::unknownText), "--");
}

TEST(RuntimeDuration, spansBeyondTheCalendarCountWholeDaysOfFixedLength) {
    // 1e12 = 11574074 × 86400 + 6400, and 6400 s is 1 h 46 m 40 s; an unusable "now" gives the
    // same text, so such spans use 24-hour days.
    EXPECT_EQ(RuntimeDuration::text(1e12, midsummer2017), "11574074d 1h 46m");
    EXPECT_EQ(RuntimeDuration::text(1e12, nan), "11574074d 1h 46m");
}

// 86400 seconds before noon summer time is 11:00 winter time the day before, one local calendar
// day plus the lost hour, so the text reads one day and one hour.
TEST(RuntimeDuration, aDayThatLosesAnHourToTheClockChangeStillCountsAsADay) {
    TimeZone zone("Europe/Berlin");
    // 2017-03-26 12:00 summer time; the clocks went from 02:00 to 03:00 that morning.
    const double now = 1490522400;
    EXPECT_EQ(RuntimeDuration::text(86400, now), "1d 1h 0m");
    EXPECT_EQ(RuntimeDuration::text(86400 * 3, now), "3d 1h 0m");
    // Without a clock change in between, days are 24 hours.
    EXPECT_EQ(RuntimeDuration::text(86400, now + 2 * 86400), "1d 0h 0m");
}

}  // namespace
