/*
 * Checks the device profile built from flags and environment. It covers each flag parsed into its
 * field, the defaults when nothing is given, environment values overridden by flags, and the
 * model-to-screen-size table. It also covers landscape bounds, how device paths map below the
 * root, the per-user default root, and the process-wide current profile that Sysctl answers from.
 * Tests use the shared environment fixture, so each starts with the device variables cleared.
 * kernelMachine reads the host's uname machine name as the expected fallback.
 */
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Sysctl.h"

#include <gtest/gtest.h>

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/foundation/DeviceEnvironmentTest.h"

using foundation::DeviceProfile;
using foundation::InterfaceOrientation;
using foundation::ScreenSize;

namespace {

using DeviceProfileTest = DeviceEnvironmentTest;

std::string kernelMachine() {
    // Zero-initialized before uname fills it in.
    utsname names{};
    uname(&names);
    return names.machine;
}

}  // namespace

TEST_F(DeviceProfileTest, readsEveryFlagInBothForms) {
    const auto parsed =
        parse({"--device", "iPad4,4", "--system-version=9.3", "--locale", "de_DE", "--orientation=landscape", "--root",
               "/tmp/dev/", "--battery", "simulated", "--sysfs-root=/tmp/sys", "--headless", "--run-for", "12.5",
               "--events=e.txt", "--snapshot", "shots", "--dump-views", "views.json"});

    ASSERT_EQ(parsed.error, "");
    const DeviceProfile& p = parsed.profile;
    EXPECT_EQ(p.machine, "iPad4,4");
    // The size comes from the model table; no flag sets it.
    EXPECT_EQ(p.screen, (ScreenSize{768, 1024}));
    EXPECT_EQ(p.systemVersion, "9.3");
    EXPECT_EQ(p.locale, "de_DE");
    EXPECT_TRUE(p.isLandscape());
    // The trailing slash of /tmp/dev/ is dropped.
    EXPECT_EQ(p.root, "/tmp/dev");
    EXPECT_EQ(p.battery, "simulated");
    EXPECT_EQ(p.sysfsRoot, "/tmp/sys");
    EXPECT_TRUE(p.headless);
    EXPECT_DOUBLE_EQ(p.runFor, 12.5);
    EXPECT_EQ(p.events, "e.txt");
    EXPECT_EQ(p.snapshot, "shots");
    EXPECT_EQ(p.dumpViews, "views.json");
    EXPECT_FALSE(parsed.help);
}

TEST_F(DeviceProfileTest, withoutFlagsTheDeviceIsTheKernelsAtTheDefaultSize) {
    setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    const auto parsed = parse({});

    ASSERT_EQ(parsed.error, "");
    // No device is stored, yet machineIdentifier falls back to the kernel's machine name.
    EXPECT_EQ(parsed.profile.machine, "");
    EXPECT_EQ(parsed.profile.machineIdentifier(), kernelMachine());
    // With no model given, the screen defaults to 375 by 667.
    EXPECT_EQ(parsed.profile.screen, (ScreenSize{375, 667}));
    EXPECT_EQ(parsed.profile.orientation, InterfaceOrientation::Portrait);
    // An absolute XDG_DATA_HOME puts the default root below it.
    EXPECT_EQ(parsed.profile.root, "/tmp/xdg/Ampora/device");
    EXPECT_TRUE(parsed.programValues.empty());
}

TEST_F(DeviceProfileTest, environmentGivesDefaultsThatFlagsOverride) {
    setenv("AMPORA_DEVICE", "not-a-model", 1);  // overridden, so never an error
    setenv("AMPORA_LOCALE", "fr_FR", 1);
    setenv("AMPORA_ORIENTATION", "landscape", 1);
    setenv("AMPORA_ROOT", "/tmp/from-env", 1);
    setenv("AMPORA_BATTERY", batteryFile().c_str(), 1);
    setenv("AMPORA_SYSTEM_VERSION", "8.4", 1);

    // Flags override device, orientation and root; locale, battery and system version come through
    // from the environment unchanged.
    const auto parsed = parse({"--device=iPhone5,2", "--orientation", "portrait", "--root=/x"});

    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.profile.machine, "iPhone5,2");
    EXPECT_EQ(parsed.profile.orientation, InterfaceOrientation::Portrait);
    EXPECT_EQ(parsed.profile.root, "/x");
    EXPECT_EQ(parsed.profile.locale, "fr_FR");
    EXPECT_EQ(parsed.profile.battery, batteryFile());
    EXPECT_EQ(parsed.profile.systemVersion, "8.4");

    setenv("AMPORA_DEVICE", "iPhone99,9", 1);
    // With no flag overriding it, a bad device variable becomes an error that names the variable.
    EXPECT_NE(parse({}).error.find("AMPORA_DEVICE"), std::string::npos);
}

// Each space-separated list maps to one screen size, and every model must report it both directly
// and through --device.
TEST_F(DeviceProfileTest, everyKnownModelHasItsScreenSize) {
    const std::map<std::string, ScreenSize> expected = {
        {"iPhone1,1 iPhone1,2 iPhone2,1 iPhone3,1 iPhone3,2 iPhone3,3 iPhone4,1 iPod1,1 iPod2,1 "
         "iPod3,1 iPod4,1",
         {320, 480}},
        {"iPhone5,1 iPhone5,2 iPhone5,3 iPhone5,4 iPhone6,1 iPhone6,2 iPhone8,4 iPod5,1 iPod7,1", {320, 568}},
        {"iPhone7,2 iPhone8,1 iPhone9,1 iPhone9,3", {375, 667}},
        {"iPhone7,1 iPhone8,2 iPhone9,2 iPhone9,4", {414, 736}},
        {"iPad1,1 iPad1,2 iPad2,1 iPad2,2 iPad2,3 iPad2,4 iPad2,5 iPad2,6 iPad2,7 iPad3,1 iPad3,2 "
         "iPad3,3 iPad3,4 iPad3,5 iPad3,6 iPad4,1 iPad4,2 iPad4,3 iPad4,4 iPad4,5 iPad4,6 iPad4,7 "
         "iPad4,8 iPad4,9 iPad5,1 iPad5,2 iPad5,3 iPad5,4 iPad6,3 iPad6,4",
         {768, 1024}},
        {"iPad6,7 iPad6,8", {1024, 1366}},
    };
    int models = 0;
    for (const auto& [machines, size] : expected) {
        std::istringstream list(machines);
        for (std::string machine; list >> machine; ++models) {
            EXPECT_EQ(DeviceProfile::screenSizeOfModel(machine), size) << machine;
            EXPECT_EQ(parse({"--device", machine}).profile.screen, size) << machine;
        }
    }
    // The lists hold 11 + 9 + 4 + 4 + 30 + 2 = 60 names, so this total catches a list that loses
    // or gains an entry.
    EXPECT_EQ(models, 60);
    // Unknown names, including a real kernel machine name, give an empty result.
    EXPECT_FALSE(DeviceProfile::screenSizeOfModel("x86_64"));
    EXPECT_FALSE(DeviceProfile::screenSizeOfModel("iPhone10,1"));
}

TEST_F(DeviceProfileTest, landscapeSwapsTheScreenBounds) {
    DeviceProfile profile;
    profile.screen = {320, 568};
    // The default orientation is portrait, which leaves width and height as stored.
    EXPECT_EQ(profile.screenBounds(), (ScreenSize{320, 568}));
    for (auto orientation : {InterfaceOrientation::LandscapeLeft, InterfaceOrientation::LandscapeRight}) {
        profile.orientation = orientation;
        EXPECT_EQ(profile.screenBounds(), (ScreenSize{568, 320}));
    }
}

TEST_F(DeviceProfileTest, devicePathsResolveBelowTheRootAndNeverClimbOut) {
    DeviceProfile profile;
    profile.root = "/tmp/device/";
    // The root's trailing slash, a leading /private before var, dots and doubled slashes are all
    // normalized. .. cannot climb above the root: /var/mobile/../../../../etc/passwd ends at
    // root/etc/passwd. /private before etc is kept.
    const std::map<std::string, std::string> cases = {
        {"/var/mobile/Library/Preferences/a.plist", "/tmp/device/var/mobile/Library/Preferences/a.plist"},
        {"/private/var/mobile/Library/Ampora/Archives/", "/tmp/device/var/mobile/Library/Ampora/Archives"},
        {"/private/etc/hosts", "/tmp/device/private/etc/hosts"},
        {"/var/mobile/../../../../etc/passwd", "/tmp/device/etc/passwd"},
        {"../x", "/tmp/device/x"},
        {"/a/./b//c/..", "/tmp/device/a/b"},
        {"/", "/tmp/device"},
        {"", "/tmp/device"},
    };
    for (const auto& [devicePath, expected] : cases) EXPECT_EQ(profile.resolve(devicePath), expected) << devicePath;
}

TEST_F(DeviceProfileTest, defaultRootIsAPerUserDataFolder) {
    setenv("HOME", "/home/someone", 1);
    // With no XDG_DATA_HOME, the default sits under .local/share in HOME.
    EXPECT_EQ(DeviceProfile::defaultRoot(), "/home/someone/.local/share/Ampora/device");
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    // A relative XDG_DATA_HOME is ignored and HOME is used instead.
    EXPECT_EQ(DeviceProfile::defaultRoot(), "/home/someone/.local/share/Ampora/device");
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(DeviceProfile::defaultRoot(), "/data/Ampora/device");
    // A profile without a root still resolves below the default root.
    EXPECT_EQ(DeviceProfile{}.resolve("/var/x"), "/data/Ampora/device/var/x");
}

TEST_F(DeviceProfileTest, relativeRootBecomesAbsolute) {
    // some/../dev collapses to dev and is made absolute against the working directory.
    const auto parsed = parse({"--root", "some/../dev"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.profile.root, (std::filesystem::current_path() / "dev").string());
}

TEST_F(DeviceProfileTest, currentProfileAnswersTheMachineQuery) {
    DeviceProfile profile;
    profile.machine = "iPhone7,2";
    DeviceProfile::setCurrent(profile);
    // held refers to the profile that is current at this point.
    const DeviceProfile& held = DeviceProfile::current();
    EXPECT_EQ(foundation::Sysctl::stringByName("hw.machine"), "iPhone7,2");
    // Only hw.machine is answered from the profile; hw.model gives nullopt.
    EXPECT_EQ(foundation::Sysctl::stringByName("hw.model"), std::nullopt);

    DeviceProfile::setCurrent(DeviceProfile{});
    // An empty profile machine falls back to the kernel's machine name.
    EXPECT_EQ(foundation::Sysctl::stringByName("hw.machine"), kernelMachine());
    EXPECT_EQ(held.machine, "iPhone7,2");  // an earlier reference still holds its values
}
