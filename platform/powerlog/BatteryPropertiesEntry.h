#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace powerlog {

// The system's own battery record. Its class exists only where a power log is present, which is
// never on Linux: lookUpClass() gives nothing unless a test installs a factory.
class BatteryPropertiesEntry {
public:
    using Factory = std::function<std::unique_ptr<BatteryPropertiesEntry>()>;

    virtual ~BatteryPropertiesEntry() = default;

    // "battery_temp" holds the temperature in degrees Celsius.
    virtual foundation::Value::Dictionary dictionary() const = 0;
    virtual double currentCapacity() const = 0;
    virtual double maxCapacity() const = 0;
    virtual std::int32_t designCapacity() const = 0;
    virtual std::int32_t voltage() const = 0;
    virtual std::int32_t cycleCount() const = 0;
    virtual std::int32_t chargingCurrent() const = 0;
    virtual std::int32_t current() const = 0;
    // An object used through its text; nothing when the record has none.
    virtual std::optional<std::string> chargingState() const = 0;

    static Factory lookUpClass();
    static void installClass(Factory factory);
    static void removeClass();
};

}  // namespace powerlog
