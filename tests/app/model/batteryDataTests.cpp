/*
 * Checks the model against a fake power source: the first count taken from the gauge's UpdateTime,
 * the one-second countdown and its refreshes, the capacity keys and clamps, the display strings
 * and units, the charging state, and how missing or oddly typed values read.
 */
#include "ModelFixture.h"

using foundation::Value;

namespace {

class BatteryModel : public ModelFixture {};

TEST_F(BatteryModel, firstCountComesFromTheAgeOfTheGaugeUpdate) {
    struct Case {
        double age;
        std::int64_t count;
    } cases[] = {{5.3, 17}, {30.5, -7}, {0.0, 23}, {-10.0, 33}, {21.0, 2}, {22.0, 1}};
    auto battery = phoneBattery(1000, 2000, 2500);
    battery["UpdateTime"] = static_cast<long long>(startTime);
    setBattery(battery);
    for (const Case& c : cases) {
        foundation::Clock::setSource([age = c.age] { return startTime + age; });
        EXPECT_EQ(start().time(), c.count) << "age " << c.age;
        model.reset();
    }
}

TEST_F(BatteryModel, firstCountIsTwentyWithoutAnUpdateTimeOrOnTheRecordPath) {
    setBattery(phoneBattery(1000, 2000, 2500));
    EXPECT_EQ(start().time(), 20);
    model.reset();

    FakeRecord record;
    record.volts = 3800;
    installRecord(record);
    auto battery = phoneBattery(1000, 2000, 2500);
    // Five seconds old would give 18 on the power-source path; with a record holding a voltage the
    // count starts at 20 anyway.
    battery["UpdateTime"] = static_cast<long long>(startTime - 5);
    setBattery(battery);
    EXPECT_EQ(start().time(), 20);
}

TEST_F(BatteryModel, anOverdueFirstCountRefreshesOnTheFirstTick) {
    auto battery = phoneBattery(1000, 2000, 2500);
    battery["UpdateTime"] = static_cast<long long>(startTime);
    setBattery(battery);
    // Ticking before start ages the gauge time by 30.5 s, so the first count is -7; the next tick
    // refreshes to 20, and the refresh is announced after the count is reset.
    loop.advance(30.5);
    start();
    loop.advance(1.0);
    EXPECT_EQ(model->time(), 20);
    EXPECT_EQ(posted, (std::vector<std::string>{"batteryDataUpdated@20", "batteryDataTimeUpdated@20"}));
}

TEST_F(BatteryModel, anAbsurdUpdateTimeDoesNotOverflowTheCount) {
    auto battery = phoneBattery(1000, 2000, 2500);
    // The age is about -9.2e18 s here; the count must come out as a large positive number rather
    // than wrap.
    battery["UpdateTime"] = std::numeric_limits<long long>::max();
    setBattery(battery);
    EXPECT_GT(start().time(), 1'000'000'000'000LL);
}

TEST_F(BatteryModel, tickCountsDownAndRefreshesAfterOne) {
    setBattery(phoneBattery(1000, 2000, 2500));
    start();
    // Without UpdateTime the count starts at 20, so 17 ticks leave 3.
    loop.advance(17.0);
    ASSERT_EQ(model->time(), 3);
    posted.clear();
    loop.advance(3.0);
    // A tick at 1 refreshes instead of showing 0: the count goes back to 20 and both notifications
    // follow.
    EXPECT_EQ(posted, (std::vector<std::string>{"batteryDataTimeUpdated@2", "batteryDataTimeUpdated@1",
                                                "batteryDataUpdated@20", "batteryDataTimeUpdated@20"}));
    posted.clear();
    // Each refresh cycle is 20 ticks, so 40 ticks give two refreshes plus one time notification
    // per tick, 42 posts in all.
    loop.advance(40.0);
    EXPECT_EQ(std::count(posted.begin(), posted.end(), "batteryDataUpdated@20"), 2);
    EXPECT_EQ(posted.size(), 42u);
}

TEST_F(BatteryModel, countsAtOrBelowZeroRefreshOnTheNextTick) {
    auto battery = phoneBattery(1000, 2000, 2500);
    // An age of 100 s gives 23 - 100 = -77; the next tick refreshes and reads the new 500 mAh.
    battery["UpdateTime"] = static_cast<long long>(startTime - 100);
    setBattery(battery);
    ASSERT_EQ(start().time(), -77);
    setBattery(phoneBattery(500, 2000, 2500));
    loop.advance(1.0);
    EXPECT_EQ(model->time(), 20);
    EXPECT_EQ(model->currentCapacity(), 500);
}

TEST_F(BatteryModel, theInitialRefreshAnnouncesItselfBeforeTheCountExists) {
    setBattery(phoneBattery(1000, 2000, 2500));
    // Built directly rather than through start, so the constructor's post stays in the log.
    model = std::make_unique<batteryData>();
    EXPECT_EQ(posted, (std::vector<std::string>{"batteryDataUpdated@-999"}));
}

TEST_F(BatteryModel, capacityKeysDependOnTheSystemVersion) {
    setBattery({{"CurrentCapacity", 900},
                {"MaxCapacity", 1800},
                {"AppleRawCurrentCapacity", 1000},
                {"AppleRawMaxCapacity", 2000},
                {"DesignCapacity", 2500}});
    struct Case {
        const char* version;
        double present;
        double full;
    } cases[] = {{"7.1.2", 900, 1800}, {"7.0", 900, 1800}, {"8.0", 1000, 2000}, {"10.2", 1000, 2000}};
    for (const Case& c : cases) {
        setSystemVersion(c.version);
        batteryData& battery = start();
        EXPECT_EQ(battery.currentCapacity(), c.present) << c.version;
        EXPECT_EQ(battery.maxCapacity(), c.full) << c.version;
        model.reset();
    }
}

TEST_F(BatteryModel, capacitiesAreClampedToTheDesignCapacity) {
    struct Case {
        double present, full;
        int design;
        double expectedPresent, expectedFull;
    } cases[] = {
        {3000, 2800, 2900, 2900, 2900},
        {1500, 2600, 2500, 1500, 2500},
        {1200, 1000, 2500, 1200, 1200},
        {1000, 2000, 0, 0, 0},
    };
    // Both capacities are capped at the design capacity (3000 and 2800 become 2900), the full
    // charge is raised to at least the present one (1000 becomes 1200), and a design capacity of 0
    // caps both to 0.
    for (const Case& c : cases) {
        setBattery(phoneBattery(c.present, c.full, c.design));
        batteryData& battery = start();
        EXPECT_EQ(battery.currentCapacity(), c.expectedPresent);
        EXPECT_EQ(battery.maxCapacity(), c.expectedFull);
        model.reset();
    }
}

TEST_F(BatteryModel, displayStringsOfAPowerSourceReading) {
    setBattery({{"AppleRawCurrentCapacity", 1520},
                {"AppleRawMaxCapacity", 1810},
                {"DesignCapacity", 1810},
                {"Voltage", 3800},
                {"CycleCount", 0},
                {"Temperature", 3050},
                {"Amperage", 0},
                {"InstantAmperage", -250}});
    // Temperature comes in hundredths of a degree, so 3050 gives 30.5; the "chargingCurrent" text
    // shows InstantAmperage through current(), and "chargerCurrent" shows Amperage through
    // chargingCurrent().
    batteryData& battery = start();
    EXPECT_EQ(battery.curBatteryStats(), (batteryData::Strings{{"voltage", "3800 mV"},
                                                               {"cycleCount", "0"},
                                                               {"batteryTemp", "30.5 \u00B0C"},
                                                               {"chargingState", "Inactive"},
                                                               {"chargingCurrent", "-250 mA"},
                                                               {"chargerCurrent", "0 mA"}}));
    EXPECT_EQ(battery.current(), -250);
    EXPECT_EQ(battery.chargingCurrent(), 0);
    EXPECT_DOUBLE_EQ(battery.batteryTemp(), 30.5);
}

TEST_F(BatteryModel, temperatureFollowsTheUnitAndTheLocale) {
    struct Case {
        long unit;
        const char* locale;
        const char* text;
    } cases[] = {{1, "en_US", "30.5 \u00B0C"},  {2, "en_US", "86.9 \u00B0F"}, {0, "en_US", "86.9 \u00B0F"},
                 {-3, "en_US", "86.9 \u00B0F"}, {1, "de_DE", "30,5 \u00B0C"}, {2, "de_DE", "86,9 \u00B0F"}};
    // Unit 1 gives Celsius and any other value Fahrenheit, 30.5 °C becoming 30.5 × 9 / 5 + 32 =
    // 86.9 °F; the locale picks the decimal separator.
    setBattery(phoneBattery(1000, 2000, 2500));
    for (const Case& c : cases) {
        temperatureUnit = c.unit;
        setLocale(c.locale);
        EXPECT_EQ(start().curBatteryStats().at("batteryTemp"), c.text) << c.unit << " " << c.locale;
        model.reset();
    }
}

TEST_F(BatteryModel, chargingStateFromTheTwoFlags) {
    struct Case {
        std::optional<int> full, charging;
        const char* state;
    } cases[] = {{1, 1, "Full"},     {1, 0, "Full"},
                 {0, 1, "Active"},   {std::nullopt, 1, "Active"},
                 {0, 0, "Inactive"}, {std::nullopt, std::nullopt, "Inactive"},
                 {2, 2, "Inactive"}};
    // FullyCharged of 1 wins over IsCharging, and a value of 2 counts as unset for both.
    for (const Case& c : cases) {
        auto battery = phoneBattery(1000, 2000, 2500);
        if (c.full) battery["FullyCharged"] = *c.full;
        if (c.charging) battery["IsCharging"] = *c.charging;
        setBattery(battery);
        EXPECT_EQ(start().chargingState(), c.state);
        model.reset();
    }
}

TEST_F(BatteryModel, instantCurrentKeepsItsValueWhenThePowerSourceLacksIt) {
    auto battery = phoneBattery(1000, 2000, 2500);
    battery.erase("InstantAmperage");
    setBattery(battery);
    // With no instant current read yet, current() is 0.
    EXPECT_EQ(start().current(), 0);

    battery["InstantAmperage"] = -410;
    setBattery(battery);
    // Twenty ticks reach the refresh that reads -410; the next twenty reach one without the key,
    // which keeps -410.
    loop.advance(20.0);
    ASSERT_EQ(model->current(), -410);
    battery.erase("InstantAmperage");
    setBattery(battery);
    loop.advance(20.0);
    EXPECT_EQ(model->current(), -410);
    EXPECT_EQ(model->curBatteryStats().at("chargingCurrent"), "-410 mA");
}

TEST_F(BatteryModel, aMissingOrUnreadablePowerSourceReadsAsZeros) {
    // A power source with no properties and no power source at all both read as zeros, with no
    // serial and an inactive state.
    source->properties.reset();
    batteryData& battery = start();
    EXPECT_EQ(battery.designCapacity(), 0);
    EXPECT_EQ(battery.maxCapacity(), 0);
    EXPECT_EQ(battery.chargingState(), "Inactive");
    EXPECT_FALSE(battery.serial());
    EXPECT_EQ(battery.curBatteryStats().at("voltage"), "0 mV");
    model.reset();

    iokit::Registry::installPowerSource(nullptr);
    EXPECT_EQ(start().curBatteryStats().at("chargingState"), "Inactive");
}

TEST_F(BatteryModel, oddValueKindsReadByThePlatformRules) {
    setBattery({{"AppleRawCurrentCapacity", "1500 mAh"},
                {"AppleRawMaxCapacity", 1800.9},
                {"DesignCapacity", "  1810"},
                {"Voltage", 99999999999.0},
                {"CycleCount", Value::Array{}},
                {"Temperature", "abc"},
                {"FullyCharged", true}});
    // Strings give their leading number after blanks, so "1500 mAh" gives 1500 and "  1810" gives
    // 1810; a double stays fractional where one is kept and saturates at the int32 limit where an
    // integer is; an array or "abc" reads as 0; true counts as a set flag.
    batteryData& battery = start();
    EXPECT_EQ(battery.currentCapacity(), 1500);
    EXPECT_EQ(battery.maxCapacity(), 1800.9);
    EXPECT_EQ(battery.designCapacity(), 1810);
    EXPECT_EQ(battery.voltage(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(battery.cycleCount(), 0);
    EXPECT_EQ(battery.batteryTemp(), 0);
    EXPECT_EQ(battery.chargingState(), "Full");
}

TEST_F(BatteryModel, destroyingTheModelStopsItsTimer) {
    setBattery(phoneBattery(1000, 2000, 2500));
    start();
    model.reset();
    // The timer must not outlive the model: five seconds after it is gone, nothing is posted.
    loop.advance(5.0);
    EXPECT_TRUE(posted.empty());
}

}  // namespace
