#include "platform/iokit/SimulatedPowerSource.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "platform/foundation/Clock.h"

namespace iokit {

namespace {

using foundation::Value;

struct ModelCapacity {
    std::string_view machine;  // a whole identifier, or a prefix ending in a comma or a letter
    int milliampHours;
};

// First match wins, so whole identifiers come before the prefixes that cover them.
constexpr ModelCapacity modelCapacities[] = {
    {"iPhone4,1", 1432}, {"iPhone5,1", 1440}, {"iPhone5,2", 1440}, {"iPhone5,3", 1510}, {"iPhone5,4", 1510},
    {"iPhone6,", 1560},  {"iPhone7,1", 2915}, {"iPhone7,2", 1810}, {"iPhone8,1", 1715}, {"iPhone8,2", 2750},
    {"iPhone8,4", 1624}, {"iPhone9,1", 1960}, {"iPhone9,3", 1960}, {"iPhone9,2", 2900}, {"iPhone9,4", 2900},
    {"iPad2,", 6930},    {"iPad3,", 11560},   {"iPad4,", 8827},    {"iPad5,", 7340},    {"iPad6,", 7306},
    {"iPad", 8600},      {"iPod", 1030},
};
constexpr int unknownModelCapacity = 1810;

constexpr double wear = 0.93;          // full-charge capacity over design capacity
constexpr double startLevel = 0.80;    // of full charge, draining
constexpr double lowLevel = 0.05;      // where charging starts
constexpr double drainSeconds = 5000;  // to drain a full charge
constexpr double chargeSeconds = 1800;
constexpr double restSeconds = 120;  // fully charged before draining again
constexpr int baseCycleCount = 200;
constexpr double longestRun = 1e12;  // seconds, some 30,000 years

enum class Phase { Draining, Charging, Full };

struct Gauge {
    Phase phase;
    double charge;  // mAh
    long cycles;    // completed rounds since construction
};

Gauge gaugeAt(double seconds, double full) {
    const double drainTime = (1 - lowLevel) * drainSeconds;
    const double chargeTime = (1 - lowLevel) * chargeSeconds;
    const double period = drainTime + chargeTime + restSeconds;
    double since = seconds + (1 - startLevel) * drainSeconds;  // the round starts full
    long cycles = static_cast<long>(std::floor(since / period));
    double into = since - static_cast<double>(cycles) * period;
    if (into < drainTime) return {Phase::Draining, full * (1 - into / drainSeconds), cycles};
    if (into < drainTime + chargeTime)
        return {Phase::Charging, full * (lowLevel + (into - drainTime) / chargeSeconds), cycles};
    return {Phase::Full, full, cycles};
}

double wave(double seconds, double periodSeconds) { return std::sin(2 * std::numbers::pi * seconds / periodSeconds); }

// mA: a phone's load while draining, a charger's current while charging, none when full.
int amperage(Phase phase, double seconds) {
    if (phase == Phase::Draining) return static_cast<int>(std::lround(-320 - 60 * wave(seconds, 240)));
    if (phase == Phase::Charging) return static_cast<int>(std::lround(1000 + 40 * wave(seconds, 300)));
    return 0;
}

int instantAmperage(Phase phase, double seconds) {
    if (phase == Phase::Full) return 0;
    return amperage(phase, seconds) + static_cast<int>(std::lround(12 * wave(seconds, 70)));
}

// mV: follows the charge, 3.5 V empty to 4.25 V full, lifted a little by a charger.
int voltage(const Gauge& gauge, double full) {
    double lift = gauge.phase == Phase::Charging ? 50 : 0;
    return static_cast<int>(std::lround(3500 + 750 * gauge.charge / full + lift));
}

// Hundredths of a degree: 28.5 to 33 °C, slowly, a little warmer while charging.
int temperature(Phase phase, double seconds) {
    double lift = phase == Phase::Charging ? 50 : 0;
    return static_cast<int>(std::lround(3050 + 200 * wave(seconds, 900) + lift));
}

bool matches(const ModelCapacity& entry, const std::string& machine) {
    char last = entry.machine.back();
    bool prefix = last == ',' || (last >= 'a' && last <= 'z');
    return prefix ? machine.starts_with(entry.machine) : machine == entry.machine;
}

}  // namespace

SimulatedPowerSource::SimulatedPowerSource(std::string machine)
    : machine_(std::move(machine)),
      designCapacity_(designCapacityOfModel(machine_)),
      fullChargeCapacity_(static_cast<int>(std::lround(designCapacity_ * wear))),
      start_(foundation::Clock::secondsSince1970()) {}

int SimulatedPowerSource::designCapacityOfModel(const std::string& machine) {
    for (const ModelCapacity& entry : modelCapacities) {
        if (matches(entry, machine)) return entry.milliampHours;
    }
    return unknownModelCapacity;
}

std::optional<Value::Dictionary> SimulatedPowerSource::copyProperties() {
    return propertiesAt(foundation::Clock::secondsSince1970() - start_);
}

Value::Dictionary SimulatedPowerSource::propertiesAt(double elapsed) const {
    // A clock set back before construction reads as the start; one run past any believable
    // future (or not a number) stops there, so that the counts stay in range.
    elapsed = elapsed > 0 ? std::min(elapsed, longestRun) : 0.0;
    double t = gaugeInterval * std::floor(elapsed / gaugeInterval);
    Gauge gauge = gaugeAt(t, fullChargeCapacity_);
    int charge = static_cast<int>(std::lround(gauge.charge));
    Value::Dictionary properties;
    properties["CurrentCapacity"] = properties["AppleRawCurrentCapacity"] = Value(charge);
    properties["MaxCapacity"] = properties["AppleRawMaxCapacity"] = Value(fullChargeCapacity_);
    properties["DesignCapacity"] = Value(designCapacity_);
    properties["Voltage"] = Value(voltage(gauge, fullChargeCapacity_));
    properties["Amperage"] = Value(amperage(gauge.phase, t));
    properties["InstantAmperage"] = Value(instantAmperage(gauge.phase, t));
    properties["Temperature"] = Value(temperature(gauge.phase, t));
    properties["CycleCount"] = Value(static_cast<int>(baseCycleCount + gauge.cycles));
    properties["Serial"] = Value(serial);
    properties["FullyCharged"] = Value(gauge.phase == Phase::Full ? 1 : 0);
    properties["IsCharging"] = Value(gauge.phase == Phase::Charging ? 1 : 0);
    properties["UpdateTime"] = Value(static_cast<long long>(std::floor(start_ + t)));
    return properties;
}

}  // namespace iokit
