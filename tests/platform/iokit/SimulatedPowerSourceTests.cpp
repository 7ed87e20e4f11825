/*
 * Checks the simulated battery: its design capacity for each machine string, a gauge that changes
 * only at fixed intervals, and a cycle that drains, charges, rests full and drains again.
 * propertiesAt takes seconds since the source was built, and copyProperties reads it at the
 * current clock time, so state depends on elapsed time alone. The fixture routes the global clock
 * through a manual run loop's virtual time, so tests advance time exactly without waiting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/foundation/Clock.h"
#include "platform/foundation/ManualRunLoop.h"
#include "platform/iokit/SimulatedPowerSource.h"
#include "tests/platform/iokit/DescribeProperties.h"
#include "tests/support/GlobalsScope.h"

using foundation::Value;
using iokit::SimulatedPowerSource;

namespace {

// The half second checks that UpdateTime drops the fraction: this start reads as 1600000000.
constexpr double startTime = 1600000000.5;

// The clock reads the manual loop's virtual time, as in a headless run.
class SimulatedPowerSourceTest : public testing::Test {
protected:
    void SetUp() override {
        foundation::Clock::setSource([this] { return startTime + loop.now(); });
    }

    GlobalsScope globals;
    foundation::ManualRunLoop loop;
};

// Records a failure when the key is missing or not an integer; a missing key returns 0 so the test
// goes on and reports more.
std::int64_t integer(const Value::Dictionary& properties, const char* key) {
    auto entry = properties.find(key);
    EXPECT_NE(entry, properties.end()) << key;
    if (entry == properties.end()) return 0;
    EXPECT_EQ(entry->second.type(), Value::Type::Integer) << key;
    return entry->second.longLongValue();
}

}  // namespace

TEST(SimulatedPowerSource, designCapacityFollowsTheModel) {
    const std::pair<const char*, int> models[] = {
        {"iPhone4,1", 1432}, {"iPhone5,2", 1440}, {"iPhone5,3", 1510}, {"iPhone6,2", 1560}, {"iPhone7,1", 2915},
        {"iPhone7,2", 1810}, {"iPhone8,1", 1715}, {"iPhone8,2", 2750}, {"iPhone8,4", 1624}, {"iPhone9,3", 1960},
        {"iPhone9,4", 2900}, {"iPad3,4", 11560},  {"iPad13,1", 8600},  {"iPod7,1", 1030},   {"iPhone99,1", 1810},
        {"x86_64", 1810},    {"", 1810},
    };
    // Unrecognised machine strings, a non-device one and the empty string all give 1810.
    for (const auto& [machine, capacity] : models)
        EXPECT_EQ(SimulatedPowerSource::designCapacityOfModel(machine), capacity) << machine;
}

TEST_F(SimulatedPowerSourceTest, startsDrainingAndMovesOnlyAtEachGaugeUpdate) {
    SimulatedPowerSource source("iPhone7,2");
    EXPECT_EQ(source.fullChargeCapacity(), 1683);  // 93 % of 1810

    Value::Dictionary first = *source.copyProperties();
    EXPECT_EQ(integer(first, "CurrentCapacity"), 1346);  // 80 % of 1683
    EXPECT_EQ(integer(first, "MaxCapacity"), 1683);
    EXPECT_EQ(integer(first, "DesignCapacity"), 1810);
    EXPECT_LT(integer(first, "Amperage"), 0);
    EXPECT_EQ(integer(first, "IsCharging"), 0);
    EXPECT_EQ(integer(first, "UpdateTime"), 1600000000);
    EXPECT_EQ(first["Serial"], Value("C0XSIM0000000001"));

    // 19.9 s is still short of the first gauge update, so every key, UpdateTime included, is
    // unchanged.
    loop.advance(19.9);
    EXPECT_EQ(describeProperties(*source.copyProperties()), describeProperties(first));

    // Reaching 20 s moves UpdateTime by exactly 20 and the charge down by more than 4 mAh.
    loop.advance(0.1);
    Value::Dictionary next = *source.copyProperties();
    EXPECT_EQ(integer(next, "UpdateTime"), 1600000020);
    EXPECT_LT(integer(next, "CurrentCapacity"), integer(first, "CurrentCapacity") - 4);
}

TEST_F(SimulatedPowerSourceTest, stateDependsOnlyOnTheTimeSinceConstruction) {
    SimulatedPowerSource early("iPhone9,2");
    loop.advance(300);
    SimulatedPowerSource late("iPhone9,2");
    std::string lateAtStart = describeProperties(*late.copyProperties());
    loop.advance(1000);
    // early was built at virtual time 0 and is read at 1300; late was built at 300 and is read
    // 1000 s later. Each therefore equals propertiesAt of its own elapsed time.
    EXPECT_EQ(describeProperties(*early.copyProperties()), describeProperties(early.propertiesAt(1300)));
    EXPECT_EQ(describeProperties(*late.copyProperties()), describeProperties(late.propertiesAt(1000)));

    Value::Dictionary lateNow = late.propertiesAt(1000);
    Value::Dictionary earlyThen = early.propertiesAt(1000);
    // UpdateTime is wall-clock time and differs by 300 s; with it removed, two sources of the same
    // machine at the same elapsed time are identical.
    lateNow.erase("UpdateTime");
    earlyThen.erase("UpdateTime");
    EXPECT_EQ(describeProperties(lateNow), describeProperties(earlyThen));
    // A clock set back before construction reads as the start; an absurd one breaks nothing.
    EXPECT_EQ(describeProperties(late.propertiesAt(-50)), lateAtStart);
    EXPECT_EQ(describeProperties(late.propertiesAt(std::nan(""))), lateAtStart);
    // 14 is the key count every reading carries, as the cycle test below also requires.
    EXPECT_EQ(late.propertiesAt(1e300).size(), 14u);
}

// Two whole rounds, one reading per gauge update: the battery stays believable throughout and
// goes through every phase in order.
TEST(SimulatedPowerSource, drainsChargesRestsAndDrainsAgainWithinBelievableValues) {
    SimulatedPowerSource source("iPhone8,1");
    std::string phases;  // one letter per phase entered: Draining, Charging, Full
    std::int64_t previousCharge = 0;
    // Stepping by gaugeInterval reads once per gauge update; 14000 s is long enough for the phase
    // string to reach its third drain.
    for (double t = 0; t < 14000; t += SimulatedPowerSource::gaugeInterval) {
        Value::Dictionary p = source.propertiesAt(t);
        ASSERT_EQ(p.size(), 14u) << describeProperties(p);
        std::int64_t charge = integer(p, "CurrentCapacity");
        std::int64_t amperage = integer(p, "Amperage");
        bool full = integer(p, "FullyCharged") == 1;
        bool charging = integer(p, "IsCharging") == 1;
        ASSERT_FALSE(full && charging) << t;
        // Full takes precedence over charging when naming the phase, though the assert above
        // forbids both at once.
        char phase = full ? 'F' : charging ? 'C' : 'D';
        bool samePhase = !phases.empty() && phases.back() == phase;
        if (!samePhase) phases += phase;

        EXPECT_EQ(integer(p, "AppleRawCurrentCapacity"), charge);
        EXPECT_LE(charge, integer(p, "MaxCapacity"));
        EXPECT_LE(integer(p, "MaxCapacity"), integer(p, "DesignCapacity"));
        // Integer arithmetic sets the floor, so a MaxCapacity of 1600 requires at least 80.
        EXPECT_GE(charge, integer(p, "MaxCapacity") * 5 / 100) << t;
        EXPECT_TRUE(integer(p, "Voltage") >= 3500 && integer(p, "Voltage") <= 4300) << t;
        EXPECT_TRUE(integer(p, "Temperature") >= 2800 && integer(p, "Temperature") <= 3300) << t;
        if (phase == 'D') {
            EXPECT_LT(amperage, 0) << t;
            // Within one phase the charge must move at every update; the first reading of a phase
            // is exempt because previousCharge belongs to the phase before it.
            EXPECT_TRUE(!samePhase || charge < previousCharge) << t;
        } else if (phase == 'C') {
            EXPECT_GT(amperage, 0) << t;
            EXPECT_TRUE(!samePhase || charge > previousCharge) << t;
        } else {
            EXPECT_EQ(amperage, 0) << t;
            EXPECT_EQ(charge, integer(p, "MaxCapacity")) << t;
        }
        previousCharge = charge;
    }
    EXPECT_EQ(phases, "DCFDCFD");
    // Two whole rounds add two cycles to the starting count of 200.
    EXPECT_EQ(integer(source.propertiesAt(0), "CycleCount"), 200);
    EXPECT_EQ(integer(source.propertiesAt(14000), "CycleCount"), 202);
}
