/*
 * Drives the model with a fake battery record next to the power source, checking which readings
 * each source gives, what survives a switch between them, and how an empty or missing record falls
 * back.
 */
#include "ModelFixture.h"

// The power-log path: the system's battery record, preferred when it knows cycles or voltage.

namespace {

class BatteryRecord : public ModelFixture {};

TEST_F(BatteryRecord, aRecordWithAVoltageIsPreferredAndLeavesTheSerialAlone) {
    FakeRecord record;
    // The record's "battery_temp" entry becomes the temperature, and its state string is shown as
    // given.
    record.values = {{"battery_temp", 31.25}};
    record.present = 1200;
    record.full = 1700;
    record.design = 1810;
    record.volts = 3800;
    record.charging = 500;
    record.instant = 480;
    record.state = "Charging";
    installRecord(record);
    setBattery(phoneBattery(1000, 2000, 2500));
    batteryData& battery = start();
    EXPECT_EQ(battery.currentCapacity(), 1200);
    EXPECT_DOUBLE_EQ(battery.batteryTemp(), 31.25);
    EXPECT_EQ(battery.chargingState(), "Charging");
    EXPECT_EQ(battery.curBatteryStats().at("chargingCurrent"), "480 mA");
    EXPECT_EQ(battery.curBatteryStats().at("chargerCurrent"), "500 mA");
    // The power source's serial is not read while the record is preferred.
    EXPECT_FALSE(battery.serial());
    EXPECT_EQ(battery.time(), 20);
}

TEST_F(BatteryRecord, anEmptyRecordFallsBackToThePowerSource) {
    FakeRecord record;
    // Only the instant current is set, which does not make the record preferred; it still supplies
    // current() because the power source lacks the key.
    record.instant = 77;
    installRecord(record);
    auto battery = phoneBattery(1000, 2000, 2500);
    battery.erase("InstantAmperage");
    setBattery(battery);
    batteryData& model = start();
    EXPECT_EQ(model.currentCapacity(), 1000);
    EXPECT_EQ(model.serial(), "F5D0000TEST1");
    EXPECT_EQ(model.current(), 77);  // the record's, since the power source has none
    EXPECT_EQ(model.chargingState(), "Inactive");
}

TEST_F(BatteryRecord, aRecordThatCannotBeMadeReadsAsZerosBeforeThePowerSource) {
    setBattery(phoneBattery(1000, 2000, 2500));
    ASSERT_EQ(start().current(), -300);
    // A factory that yields no record acts like an empty one: its zero current replaces the
    // earlier -300 where the power source has none.
    powerlog::BatteryPropertiesEntry::installClass([] { return nullptr; });
    auto battery = phoneBattery(1200, 2000, 2500);
    battery.erase("InstantAmperage");
    setBattery(battery);
    loop.advance(20.0);
    EXPECT_EQ(model->currentCapacity(), 1200);
    EXPECT_EQ(model->current(), 0);  // the empty record's, since the power source has none
}

TEST_F(BatteryRecord, aRecordWithoutStateShowsNull) {
    FakeRecord record;
    // Cycles alone make the record preferred; with no state, it shows "(null)".
    record.cycles = 3;
    installRecord(record);
    EXPECT_EQ(start().curBatteryStats().at("chargingState"), "(null)");
}

TEST_F(BatteryRecord, serialSurvivesRefreshesFromTheRecord) {
    setBattery(phoneBattery(1000, 2000, 2500));
    start();
    ASSERT_EQ(model->serial(), "F5D0000TEST1");
    FakeRecord record;
    record.volts = 3900;
    installRecord(record);
    // One refresh cycle later the record's voltage is in, while the serial read at start stays.
    loop.advance(20.0);
    EXPECT_EQ(model->voltage(), 3900);
    EXPECT_EQ(model->serial(), "F5D0000TEST1");
}

}  // namespace
