/*
 * Checks the command-line reader for device options. It covers which inputs are errors and how
 * each message names the bad flag or variable, how help takes priority, how a host program's own
 * flags are accepted, and whether the usage text lists everything. Tests go through the fixture's
 * parse helper, which adds a program path and calls DeviceFlags::parse with any host flags.
 * Environment variables start cleared and are set only per case.
 */
#include "platform/foundation/DeviceFlags.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/platform/foundation/DeviceEnvironmentTest.h"

using foundation::DeviceFlags;
using foundation::ProgramFlag;

namespace {

using DeviceFlagsTest = DeviceEnvironmentTest;

// Extra flags a host program declares, each with a placeholder and a meaning; only when these are
// passed are --bundle and --plugin legal.
const std::vector<ProgramFlag> hostFlags = {{"bundle", "DIR", "the pane bundle"}, {"plugin", "FILE", "the plugin"}};

}  // namespace

TEST_F(DeviceFlagsTest, everyBadCommandLineIsAnErrorThatNamesTheFlagOrVariable) {
    // Cut off mid-document, so it cannot be read as a property list.
    const std::string notAList = folder.write("garbage.plist", "<plist><dict><key>Voltage</key><integer>4");
    // Reads as a plist, but the top level is an array, and the reader rejects that too as not a
    // property list.
    const std::string anArray = folder.write("array.plist", "<plist version=\"1.0\"><array/></plist>");
    // Each case gives the arguments after the program name, an optional environment variable with
    // its value, and the expected start of the error. The cases show that --run-for rejects units,
    // negatives and nan, and that --device matching is case-sensitive.
    struct Case {
        std::vector<std::string> flags;
        const char* variable;  // set to value, when given
        std::string value;
        std::string error;  // what the error text begins with
    } cases[] = {
        {{"--devce", "iPad4,1"}, nullptr, "", "--devce: unknown flag"},
        {{"--headless", "--bundle", "b"}, nullptr, "", "--bundle: unknown flag"},
        {{"-platform", "offscreen"}, nullptr, "", "-platform: unknown flag"},
        {{"iPad4,1"}, nullptr, "", "unexpected argument \"iPad4,1\""},
        {{"--device"}, nullptr, "", "--device: needs a value"},
        {{"--root", "--headless"}, nullptr, "", "--root: needs a value"},
        {{"--root="}, nullptr, "", "--root: needs a folder"},
        {{"--headless=yes"}, nullptr, "", "--headless: takes no value"},
        {{"--device", "iPhone99,1"}, nullptr, "", "--device: unknown device model"},
        {{"--device=iphone7,2"}, nullptr, "", "--device: unknown device model"},
        {{"--orientation", "sideways"}, nullptr, "", "--orientation: expected portrait or landscape"},
        {{"--run-for", "soon"}, nullptr, "", "--run-for: expected a number"},
        {{"--run-for", "5s"}, nullptr, "", "--run-for: expected a number"},
        {{"--run-for=-1"}, nullptr, "", "--run-for: expected a number"},
        {{"--run-for=nan"}, nullptr, "", "--run-for: expected a number"},
        {{"--battery", "/missing.plist"}, nullptr, "", "--battery: cannot read \"/missing.plist\""},
        {{"--battery", notAList}, nullptr, "", "--battery: \"" + notAList + "\" is not a property list"},
        {{"--battery", anArray}, nullptr, "", "--battery: \"" + anArray + "\" is not a property list"},
        {{"--battery", folder.path()}, nullptr, "", "--battery: \"" + folder.path() + "\" is not a file"},
        {{}, "AMPORA_BATTERY", "/missing.plist", "AMPORA_BATTERY: cannot read \"/missing.plist\""},
        {{}, "AMPORA_ORIENTATION", "sideways", "AMPORA_ORIENTATION: expected portrait or landscape"},
        {{}, "AMPORA_DEVICE", "iPhone99,9", "AMPORA_DEVICE: unknown device model"},
    };
    for (const Case& c : cases) {
        // The variable is set only for this case and removed afterwards, so cases stay
        // independent.
        if (c.variable) setenv(c.variable, c.value.c_str(), 1);
        const auto parsed = parse(c.flags);
        // rfind at position 0 tests that the error starts with the expected text, leaving room for
        // detail after it.
        EXPECT_EQ(parsed.error.rfind(c.error, 0), 0u) << c.error << " / " << parsed.error;
        // An error never also reports help.
        EXPECT_FALSE(parsed.help);
        if (c.variable) unsetenv(c.variable);
    }
}

TEST_F(DeviceFlagsTest, helpStopsReadingWhereverItStandsAndOverridesBadVariables) {
    // A bad device variable would normally be an error, but help suppresses it.
    setenv("AMPORA_DEVICE", "iPhone99,9", 1);
    const std::vector<std::vector<std::string>> cases = {
        {"--help"}, {"-h"}, {"--device", "iPad4,1", "--help"}, {"--headless", "-h", "--devce"}};
    // Help anywhere in the list stops reading, so an unknown flag after -h, like --devce, is never
    // seen.
    for (const auto& flags : cases) {
        const auto parsed = parse(flags);
        EXPECT_TRUE(parsed.help) << flags.front();
        EXPECT_EQ(parsed.error, "") << flags.front();
    }
    // Here the unknown flag comes first, so reading stops at that error before --help is reached.
    EXPECT_FALSE(parse({"--devce", "--help"}).help);  // the first error stops reading
}

TEST_F(DeviceFlagsTest, aProgramsOwnFlagsTakeAValueInEitherForm) {
    // Host flags accept both the spaced and the equals form, mixed in with device flags, and land
    // in programValues under their bare names.
    const auto parsed = parse({"--bundle", "pane.bundle", "--device", "iPad4,1", "--plugin=pane.so"}, hostFlags);
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.programValues,
              (std::map<std::string, std::string>{{"bundle", "pane.bundle"}, {"plugin", "pane.so"}}));
    EXPECT_EQ(parsed.profile.machine, "iPad4,1");
    // A missing value, an empty value after the equals sign, and a following flag all count as no
    // value.
    for (const auto& flags :
         std::vector<std::vector<std::string>>{{"--bundle"}, {"--bundle="}, {"--bundle", "--headless"}})
        EXPECT_EQ(parse(flags, hostFlags).error, "--bundle: needs a value") << flags.back();
}

TEST_F(DeviceFlagsTest, theUsageTextListsEveryFlagWithItsMeaningAndTheVariables) {
    const std::string usage = DeviceFlags::usage("SettingsHost", hostFlags);
    // The text must start with Usage: followed by the program name passed in.
    EXPECT_EQ(usage.rfind("Usage: SettingsHost ", 0), 0u);
    for (const char* form :
         {"--device ID", "--system-version V", "--locale NAME", "--orientation portrait|landscape", "--root DIR",
          "--battery sysfs|simulated|FILE", "--sysfs-root DIR", "--headless", "--run-for SECONDS", "--events FILE",
          "--snapshot DIR", "--dump-views FILE", "--bundle DIR", "--plugin FILE", "-h, --help"}) {
        // Each form must stand between two-space gaps, the column layout of the listing.
        const auto at = usage.find(std::string("  ") + form + "  ");
        ASSERT_NE(at, std::string::npos) << form;
        const std::string line = usage.substr(at, usage.find('\n', at) - at);
        // Past the form and its two spaces, the line must hold a non-space character, so every
        // flag carries a meaning.
        EXPECT_NE(line.find_first_not_of(' ', std::string(form).size() + 2), std::string::npos)
            << "no meaning: " << form;
    }
    for (const char* variable : {"AMPORA_DEVICE", "AMPORA_SYSTEM_VERSION", "AMPORA_LOCALE", "AMPORA_ORIENTATION",
                                 "AMPORA_ROOT", "AMPORA_BATTERY"})
        EXPECT_NE(usage.find(variable), std::string::npos) << variable;
    // Without host flags the usage leaves out --bundle, so host flags appear only when they are
    // passed.
    EXPECT_EQ(DeviceFlags::usage("Ampora").find("--bundle"), std::string::npos);
}
