/*
 * Stands in for the system's battery record: each accessor returns the field a test set, so a test
 * fills in only the readings it needs and the rest stay zero. The model takes the temperature from
 * the "battery_temp" entry of values, as the record tests show.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/powerlog/BatteryPropertiesEntry.h"

// A battery record with fixed readings.
struct FakeRecord : powerlog::BatteryPropertiesEntry {
    foundation::Value::Dictionary values;
    double present = 0, full = 0;
    int design = 0, volts = 0, cycles = 0, charging = 0, instant = 0;
    // Left unset, the model shows "(null)" as the charging state.
    std::optional<std::string> state;

    foundation::Value::Dictionary dictionary() const override { return values; }
    double currentCapacity() const override { return present; }
    double maxCapacity() const override { return full; }
    std::int32_t designCapacity() const override { return design; }
    std::int32_t voltage() const override { return volts; }
    std::int32_t cycleCount() const override { return cycles; }
    std::int32_t chargingCurrent() const override { return charging; }
    std::int32_t current() const override { return instant; }
    std::optional<std::string> chargingState() const override { return state; }
};
