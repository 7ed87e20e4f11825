/*
 * Checks the registry's two jobs: matching services by class name against whichever power source
 * is installed, and building a power source from a battery flag. A test installs a backend with
 * installPowerSource. getMatchingService then wraps that backend in a Service, and the Service's
 * createProperties reads through it. makePowerSource turns the flag into a backend, and for the
 * empty flag it inspects the sysfs tree. The fixture points the current device profile at a fresh
 * temporary folder, so sysfs backends read only the files a test writes there.
 */
#include <gtest/gtest.h>

#include "platform/foundation/DeviceProfile.h"
#include "platform/iokit/FixturePowerSource.h"
#include "platform/iokit/Registry.h"
#include "platform/iokit/SimulatedPowerSource.h"
#include "platform/iokit/SysfsPowerSource.h"
#include "tests/support/FakePowerSource.h"
#include "tests/support/GlobalsScope.h"
#include "tests/support/TemporaryFolder.h"

using foundation::DeviceProfile;
using foundation::Value;
using namespace iokit;

namespace {

class RegistryTest : public testing::Test {
protected:
    // Sets the process-wide current profile: the machine string reaches the simulated backend and
    // sysfsRoot reaches the sysfs one, as the checks on machine() and root() below show.
    void useProfile(const std::string& machine) {
        DeviceProfile profile;
        profile.machine = machine;
        profile.sysfsRoot = sysfs.path();
        DeviceProfile::setCurrent(profile);
    }

    GlobalsScope globals;
    TemporaryFolder sysfs;
};

}  // namespace

TEST_F(RegistryTest, matchesOnlyThePowerSourceClassAndOnlyWhileOneIsInstalled) {
    // Nothing is installed yet, so even the exact class name matches nothing.
    EXPECT_FALSE(Registry::getMatchingService("IOPMPowerSource"));

    Registry::installPowerSource(std::make_shared<FakePowerSource>(Value::Dictionary{{"CycleCount", 5}}));
    // Matching needs the exact class name: a longer name or an empty one finds nothing.
    EXPECT_FALSE(Registry::getMatchingService("IOPMPowerSourceX"));
    EXPECT_FALSE(Registry::getMatchingService(""));
    std::optional<Service> service = Registry::getMatchingService("IOPMPowerSource");
    ASSERT_TRUE(service);
    EXPECT_EQ(service->createProperties(), (Value::Dictionary{{"CycleCount", 5}}));

    // A service matched earlier keeps its backend; new matches find none.
    Registry::installPowerSource(nullptr);
    EXPECT_FALSE(Registry::getMatchingService("IOPMPowerSource"));
    EXPECT_EQ(service->createProperties(), (Value::Dictionary{{"CycleCount", 5}}));
}

TEST_F(RegistryTest, serviceWhosePropertiesCannotBeCopiedGivesNothing) {
    Registry::installPowerSource(std::make_shared<FakePowerSource>(std::nullopt));
    EXPECT_FALSE(Registry::getMatchingService("IOPMPowerSource")->createProperties());
    // A Service built around no backend also gives no properties instead of failing.
    EXPECT_FALSE(Service(nullptr).createProperties());
}

TEST_F(RegistryTest, batteryFlagChoosesTheBackend) {
    useProfile("iPhone9,2");
    auto sysfsSource = std::dynamic_pointer_cast<SysfsPowerSource>(Registry::makePowerSource("sysfs"));
    ASSERT_TRUE(sysfsSource);
    EXPECT_EQ(sysfsSource->root(), sysfs.path());

    auto simulated = std::dynamic_pointer_cast<SimulatedPowerSource>(Registry::makePowerSource("simulated"));
    ASSERT_TRUE(simulated);
    EXPECT_EQ(simulated->machine(), "iPhone9,2");
    EXPECT_EQ(simulated->designCapacity(), 2900);

    // Any flag other than the two keywords is taken as a fixture file path and passed through
    // unchanged.
    auto fixture = std::dynamic_pointer_cast<FixturePowerSource>(Registry::makePowerSource("/tmp/battery.plist"));
    ASSERT_TRUE(fixture);
    EXPECT_EQ(fixture->path(), "/tmp/battery.plist");
}

TEST_F(RegistryTest, noBatteryFlagMeansSysfsWhereABatteryIsPresentAndSimulatedElsewhere) {
    useProfile("iPhone4,1");
    sysfs.write("AC/type", "Mains\n");
    sysfs.write("BAT0/type", "Battery\n");
    // present is 0, so the only battery doesn't count and the empty flag falls back to the
    // simulated source.
    sysfs.write("BAT0/present", "0\n");
    auto chosen = Registry::makePowerSource("");
    EXPECT_TRUE(std::dynamic_pointer_cast<SimulatedPowerSource>(chosen));

    // With present set to 1 on the same files, a second call scans the tree again and now picks
    // sysfs.
    sysfs.write("BAT0/present", "1\n");
    chosen = Registry::makePowerSource("");
    auto sysfsSource = std::dynamic_pointer_cast<SysfsPowerSource>(chosen);
    ASSERT_TRUE(sysfsSource);
    EXPECT_EQ(sysfsSource->root(), sysfs.path());
}
