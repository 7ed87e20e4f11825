#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace iokit {

// One reading of a power supply in its driver's own units: charges in µAh, energies in µWh,
// voltages in µV, currents in µA, power in µW, temperature in tenths of a degree Celsius. A value
// that is missing, empty or not a 64-bit integer is absent; judging what a value means is left to
// the reader.
//
// Limits: an attribute or uevent file is read only when it is a regular file of fewer than
// maximumFileSize bytes (the kernel caps a sysfs file at one page); otherwise it counts as
// unreadable. Reading never waits on the file.
struct SysfsReading {
    static constexpr std::size_t maximumFileSize = 8192;

    enum class Status { Unknown, Charging, Discharging, NotCharging, Full };
    // The attribute files' names, lower case, in this order (see attributeName).
    enum Attribute {
        ChargeNow,
        ChargeFull,
        ChargeFullDesign,
        EnergyNow,
        EnergyFull,
        EnergyFullDesign,
        VoltageNow,
        VoltageMinDesign,
        CurrentNow,
        CurrentAvg,
        PowerNow,
        Temp,
        CycleCount,
        Present,
        attributeCount
    };

    std::array<std::optional<std::int64_t>, attributeCount> numbers;
    std::optional<Status> status;
    std::string serial;  // trimmed; empty when absent

    const std::optional<std::int64_t>& operator[](Attribute attribute) const { return numbers[attribute]; }
    // Drivers without a "present" attribute have a fixed battery.
    bool isPresent() const { return numbers[Present] != 0; }

    static std::string_view attributeName(Attribute attribute);
    static Status parseStatus(std::string_view text);

    // The "POWER_SUPPLY_<NAME>=value" lines of a supply's uevent file; other lines are skipped.
    static SysfsReading parseUevent(std::string_view text);
    // Every value from the one uevent file; nothing when it cannot be read.
    static std::optional<SysfsReading> readUevent(const std::string& ueventPath);
    // One file per value, for drivers whose uevent cannot be read; nothing when not a single
    // file in the folder can be read.
    static std::optional<SysfsReading> readAttributes(const std::string& directory);
    // The supply in directory: its uevent file, else its single files.
    static std::optional<SysfsReading> read(const std::string& directory);

    // Stores value under the attribute file name (in any letter case); false for a name that
    // means nothing here.
    bool assign(std::string_view name, std::string_view value);
};

}  // namespace iokit
