/*
 * Checks foundation::Locale built from a locale name. It tests the metric flag, the decimal
 * separator, and format, which renders one number through a printf-style pattern and swaps only
 * that number's decimal point for the locale's separator. Locale::current must follow the locale
 * set on the current DeviceProfile.
 */
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Locale.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/CommaDecimalLocale.h"
#include "tests/support/GlobalsScope.h"

using foundation::Locale;

TEST(Locale, measurementSystemAndDecimalSeparatorFollowTheLocale) {
    const struct {
        const char* name;
        bool metric;
        const char* separator;
    } cases[] = {
        {"en_US", false, "."}, {"de_DE", true, ","},
        {"fr_FR", true, ","},  {"en_GB", true, "."},  // keeps some imperial units, yet measures in Celsius
        {"de_CH", true, "."},  {"ja_JP", true, "."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Locale(c.name).usesMetricSystem(), c.metric) << c.name;
        EXPECT_EQ(Locale(c.name).decimalSeparator(), c.separator) << c.name;
    }
}

TEST(Locale, formatReplacesOnlyTheDecimalPointOfTheNumber) {
    // Integer conversions truncate toward zero, %.0f of 2.5 gives 2, and only the first conversion
    // is filled; patterns with other conversions, a huge width or a lone percent come back
    // unchanged.
    const struct {
        const char* locale;
        const char* format;
        double value;
        const char* expected;
    } cases[] = {
        {"de_DE", "%.1f", 3.14, "3,1"},
        {"en_US", "%.2f mAh.", 1234.5, "1234.50 mAh."},
        {"de_DE", "%.2f mAh.", 1234.5, "1234,50 mAh."},
        {"de_DE", "%5.1f%%", -3.04, " -3,0%"},
        {"de_DE", "%d %%", 42.9, "42 %"},
        {"de_DE", "%ld", -7.9, "-7"},
        {"de_DE", "%.0f", 2.5, "2"},
        {"de_DE", "%g", 0.5, "0,5"},
        {"de_DE", "v%.1f / %.1f", 1.5, "v1,5 / %.1f"},  // one value, so one conversion
        {"de_DE", "%s %n %*d", 1, "%s %n %*d"},         // never handed to printf
        {"de_DE", "50%", 1, "50%"},
        {"de_DE", "%9999999.1f", 1, "%9999999.1f"},
        {"de_DE", "%d", 1e300, "9200000000000000000"},
        {"de_DE", "", 1, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Locale(c.locale).format(c.format, c.value), c.expected) << c.format;
}

TEST(Locale, formatIgnoresTheProcessLocale) {
    // Qt programs switch the C library to the user's locale; formatting must not follow it.
    const CommaDecimalLocale commaLocale;
    // Unless the comma locale is really installed the checks below would prove nothing, so the
    // test stops here.
    ASSERT_TRUE(commaLocale.active());
    EXPECT_EQ(Locale("en_US").format("%.1f", 2.5), "2.5");
    EXPECT_EQ(Locale("de_DE").format("%.1f", 2.5), "2,5");
}

TEST(Locale, currentIsTheDeviceProfilesLocale) {
    GlobalsScope globals;
    foundation::DeviceProfile profile;
    profile.locale = "de_DE";
    foundation::DeviceProfile::setCurrent(profile);
    // The reported name is the profile's, and its metric flag matches the de_DE case above.
    EXPECT_EQ(Locale::current().name(), "de_DE");
    EXPECT_TRUE(Locale::current().usesMetricSystem());
}
