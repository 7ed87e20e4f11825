/*
 * Checks version ordering against a table of pairs, and that the current version comes from the
 * device profile.
 */
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/SystemVersion.h"

#include <gtest/gtest.h>

#include "tests/support/GlobalsScope.h"

using foundation::SystemVersion;

// As the rows show, components compare as numbers. Missing components count as zero, so "10"
// equals "10.0.0". A component reads only its leading digits, with none reading as 0.
TEST(SystemVersion, comparesNumericallyComponentByComponent) {
    const struct {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"7.1.2", "8.0", -1},
        {"8.0", "8", 0},
        {"8", "10.2", -1},
        {"10.2", "8", 1},
        {"9.3", "9.10", -1},  // numbers, not text
        {"10", "10.0.0", 0},
        {"10.2.1", "10.2", 1},
        {"3b", "3", 0},  // leading digits of a component
        {"beta.1", "0.1", 0},
        {"", "0", 0},
        {"", "0.0.1", -1},
        {"1..2", "1.0.2", 0},
        {"99999999999999999999999", "18446744073709551614", 1},  // saturates, never wraps
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SystemVersion::compare(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        // Each row is checked with the arguments swapped, which must negate the result.
        EXPECT_EQ(SystemVersion::compare(c.b, c.a), -c.expected) << c.b << " vs " << c.a;
    }
}

TEST(SystemVersion, currentIsTheDeviceProfilesVersion) {
    GlobalsScope globals;
    foundation::DeviceProfile profile;
    profile.systemVersion = "7.1.2";
    foundation::DeviceProfile::setCurrent(profile);

    EXPECT_EQ(SystemVersion::current(), "7.1.2");
    EXPECT_TRUE(SystemVersion::currentIsBelow("8.0"));
    // 7.1.2 is above 7.1, so it is not below it.
    EXPECT_FALSE(SystemVersion::currentIsBelow("7.1"));
}
