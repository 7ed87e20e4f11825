#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "platform/iokit/PowerSource.h"
#include "platform/iokit/SysfsReading.h"

namespace iokit {

// The machine's own battery, from the kernel's power-supply folder: the first present supply of
// type "Battery" in name order, leaving out peripherals' batteries. Its uevent file gives every
// value in one read; the single attribute files stand in where uevent cannot be read. Nothing
// when there is no battery.
//
// Units become the power source's: µAh → mAh, µWh → mAh through the design voltage, µV → mV,
// µA → mA, tenths → hundredths of a degree. Numbers are rounded to the nearest whole unit. A value
// that is missing, empty, not a number, negative where it cannot be, beyond 64 bits, or beyond 32
// bits once converted is left out rather than clamped: a clamped figure would look real.
class SysfsPowerSource : public PowerSource {
public:
    static constexpr const char* defaultRoot = "/sys/class/power_supply";

    explicit SysfsPowerSource(std::string root = defaultRoot);

    std::optional<foundation::Value::Dictionary> copyProperties() override;
    const std::string& root() const { return root_; }

    // The folder of the first present battery below root, in name order; nothing when none.
    static std::optional<std::string> findBattery(const std::string& root);
    // The power source's keys for one reading; "UpdateTime" is time (seconds since 1970) in
    // whole seconds.
    static foundation::Value::Dictionary convert(const SysfsReading& reading, double time);

private:
    std::optional<SysfsReading> readBattery() const;
    bool locateBattery();

    std::string root_;
    std::mutex mutex_;
    // The battery found last; found again when it stops answering or reports itself absent.
    std::string batteryDirectory_;
};

}  // namespace iokit
