#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace iokit {

// A backend of the power-source service: each read gives the service's property dictionary with
// the power source's own keys ("CurrentCapacity", "MaxCapacity", "AppleRawCurrentCapacity",
// "AppleRawMaxCapacity", "DesignCapacity" in mAh, "Voltage" mV, "Amperage" and "InstantAmperage"
// mA (negative while discharging), "Temperature" in hundredths of a degree Celsius, "CycleCount",
// "Serial", "FullyCharged", "IsCharging", "UpdateTime" seconds since 1970). Absent values are
// absent keys. Nothing when the properties cannot be read.
class PowerSource {
public:
    virtual ~PowerSource() = default;
    virtual std::optional<foundation::Value::Dictionary> copyProperties() = 0;
};

}  // namespace iokit
