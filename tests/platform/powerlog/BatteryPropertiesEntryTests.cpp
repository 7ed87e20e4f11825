/*
 * Checks the installable factory for battery property entries: lookUpClass yields nothing until
 * installClass registers a factory, returns that factory afterwards, and yields nothing again
 * after removeClass.
 */
#include <gtest/gtest.h>

#include "platform/powerlog/BatteryPropertiesEntry.h"

using powerlog::BatteryPropertiesEntry;

namespace {

// Returns fixed readings, so the test can tell that a record came from the installed factory.
class RecordedEntry : public BatteryPropertiesEntry {
public:
    foundation::Value::Dictionary dictionary() const override { return {{"battery_temp", 31.5}}; }
    double currentCapacity() const override { return 1200; }
    double maxCapacity() const override { return 1700; }
    std::int32_t designCapacity() const override { return 1810; }
    std::int32_t voltage() const override { return 3900; }
    std::int32_t cycleCount() const override { return 0; }
    std::int32_t chargingCurrent() const override { return -300; }
    std::int32_t current() const override { return -310; }
    std::optional<std::string> chargingState() const override { return "Discharging"; }
};

}  // namespace

TEST(BatteryPropertiesEntry, classExistsOnlyWhileInstalled) {
    // Expects that nothing earlier in the program left a factory installed.
    EXPECT_FALSE(BatteryPropertiesEntry::lookUpClass());

    BatteryPropertiesEntry::installClass([] { return std::make_unique<RecordedEntry>(); });
    BatteryPropertiesEntry::Factory factory = BatteryPropertiesEntry::lookUpClass();
    ASSERT_TRUE(factory);
    std::unique_ptr<BatteryPropertiesEntry> entry = factory();
    EXPECT_EQ(entry->voltage(), 3900);
    EXPECT_EQ(entry->dictionary().at("battery_temp").doubleValue(), 31.5);

    BatteryPropertiesEntry::removeClass();
    EXPECT_FALSE(BatteryPropertiesEntry::lookUpClass());
    // A factory looked up before the removal still makes records.
    EXPECT_TRUE(factory());
}
