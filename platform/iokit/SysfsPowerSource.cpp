/*
 * Turns the kernel's power-supply readings into the power source's property dictionary.
 * copyProperties holds the mutex and reads the remembered battery folder through SysfsReading.
 * When that read fails or the battery reports itself absent, it searches root once with
 * findBattery and reads again. convert then maps the raw reading key by key. The number filters
 * turn an unusable raw value into nothing, and put rounds, range-checks and stores, so a bad value
 * leaves its key absent rather than zero. Capacities, currents and status each have a helper,
 * called in a fixed order from convert.
 */
#include "platform/iokit/SysfsPowerSource.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/foundation/Clock.h"
#include "platform/foundation/FileManager.h"
#include "platform/iokit/SysfsFile.h"

namespace iokit {

namespace {

using foundation::Value;
using Reading = SysfsReading;
using Status = SysfsReading::Status;

// Any integer, negative ones included, as a double; used where the sign carries meaning, such as
// current and temperature.
std::optional<double> number(const std::optional<std::int64_t>& value) {
    if (!value) return std::nullopt;
    return static_cast<double>(*value);
}

// Drops negatives, which a charge, energy or count cannot be; zero is kept.
std::optional<double> nonNegative(const std::optional<std::int64_t>& value) {
    if (!value || *value < 0) return std::nullopt;
    return static_cast<double>(*value);
}

// Zero is dropped as well, because this filter guards the voltages that other values are divided
// by.
std::optional<double> positive(const std::optional<std::int64_t>& value) {
    if (!value || *value <= 0) return std::nullopt;
    return static_cast<double>(*value);
}

// Micro to milli: 3,850,000 µV becomes 3850 mV, and 1,200,000 µA becomes 1200 mA.
std::optional<double> thousandths(std::optional<double> value) {
    if (!value) return std::nullopt;
    return *value / 1000.0;
}

// Stores value rounded to the nearest integer; leaves the key out when it does not fit 32 bits.
void put(Value::Dictionary& properties, const char* key, std::optional<double> value) {
    // NaN and infinities are left out like missing values. std::round takes halves away from zero,
    // so 2.5 stores 3 and -2.5 stores -3.
    if (!value || !std::isfinite(*value)) return;
    double rounded = std::round(*value);
    using Limits = std::numeric_limits<std::int32_t>;
    // The check is made on the double, before the cast, so 2147483648 is left out instead of being
    // converted.
    if (rounded < Limits::min() || rounded > Limits::max()) return;
    // try_emplace leaves an existing key untouched, so the first value stored under a key wins.
    properties.try_emplace(key, static_cast<int>(rounded));
}

// mAh from charge (µAh), else from energy (µWh) over the voltage (µV): µWh / µV = Ah.
std::optional<double> capacity(const Reading& reading, Reading::Attribute charge, Reading::Attribute energy,
                               std::optional<double> voltage) {
    // A usable charge reading wins over energy: 2,500,000 µAh gives 2500 mAh.
    if (std::optional<double> microampHours = nonNegative(reading[charge])) return *microampHours / 1000.0;
    std::optional<double> microwattHours = nonNegative(reading[energy]);
    // Energy needs a voltage; without a charge, or without both energy and voltage, the key is
    // left out. For example, 11,400,000 µWh over 3,800,000 µV is 3 Ah, which gives 3000 mAh.
    if (!microwattHours || !voltage) return std::nullopt;
    return *microwattHours / *voltage * 1000.0;
}

// mA from power (µW) over voltage (µV), for drivers that report no current: µW / µV = A.
std::optional<double> currentFromPower(const Reading& reading) {
    std::optional<std::int64_t> microwatts = reading[Reading::PowerNow];
    // Power keeps its sign, and only the voltage must be positive. For example, 5,000,000 µW over
    // 4,000,000 µV gives 1250 mA.
    std::optional<double> microvolts = positive(reading[Reading::VoltageNow]);
    if (!microwatts || !microvolts) return std::nullopt;
    return static_cast<double>(*microwatts) / *microvolts * 1000.0;
}

// Drivers disagree on the sign of the current (ACPI gives the rate as a magnitude), so where the
// status names the direction it decides: negative while discharging, positive while charging.
std::optional<double> signedByFlow(std::optional<double> milliamps, std::optional<Status> status) {
    // Unknown, Not charging, Full or no status at all leaves the driver's own sign.
    if (milliamps && status == Status::Discharging) return -std::fabs(*milliamps);
    if (milliamps && status == Status::Charging) return std::fabs(*milliamps);
    return milliamps;
}

void putCapacities(Value::Dictionary& properties, const Reading& reading) {
    // The design minimum voltage is preferred and the present voltage stands in. One voltage
    // serves all three capacities, so an energy-derived current, full and design capacity keep the
    // energies' ratios.
    std::optional<double> voltage = positive(reading[Reading::VoltageMinDesign]);
    if (!voltage) voltage = positive(reading[Reading::VoltageNow]);
    std::optional<double> current = capacity(reading, Reading::ChargeNow, Reading::EnergyNow, voltage);
    std::optional<double> full = capacity(reading, Reading::ChargeFull, Reading::EnergyFull, voltage);
    // The raw keys carry the same figures as the plain ones.
    put(properties, "CurrentCapacity", current);
    put(properties, "AppleRawCurrentCapacity", current);
    put(properties, "MaxCapacity", full);
    put(properties, "AppleRawMaxCapacity", full);
    put(properties, "DesignCapacity", capacity(reading, Reading::ChargeFullDesign, Reading::EnergyFullDesign, voltage));
}

void putCurrents(Value::Dictionary& properties, const Reading& reading) {
    // current_now is preferred; power over voltage stands in for drivers that have no current.
    std::optional<double> instant = thousandths(number(reading[Reading::CurrentNow]));
    if (!instant) instant = currentFromPower(reading);
    std::optional<double> average = thousandths(number(reading[Reading::CurrentAvg]));
    // Without an average, Amperage repeats the instant current, so Amperage is present whenever
    // InstantAmperage is.
    if (!average) average = instant;
    put(properties, "InstantAmperage", signedByFlow(instant, reading.status));
    put(properties, "Amperage", signedByFlow(average, reading.status));
}

void putStatus(Value::Dictionary& properties, const Reading& reading) {
    // No status means neither flag is stored; Unknown or Not charging stores both as 0.
    if (!reading.status) return;
    properties.try_emplace("FullyCharged", *reading.status == Status::Full ? 1 : 0);
    properties.try_emplace("IsCharging", *reading.status == Status::Charging ? 1 : 0);
}

bool fileSays(const std::string& path, std::string_view text) {
    // A file that cannot be read, or one of 256 bytes or more, counts as not saying the text.
    char buffer[256];
    std::optional<std::string_view> contents = SysfsFile::read(path.c_str(), buffer, sizeof buffer);
    return contents && SysfsFile::trim(*contents) == text;
}

// A readable supply of type "Battery" that powers the machine (not a mouse's or a game pad's,
// whose scope is "Device") and does not report itself absent. Presence is judged from the same
// reading a refresh makes, so that the two never disagree.
bool isPresentBattery(const std::string& directory) {
    // A missing scope file does not exclude the supply; only a scope of exactly "Device" does.
    if (!fileSays(directory + "/type", "Battery") || fileSays(directory + "/scope", "Device")) return false;
    std::optional<SysfsReading> reading = SysfsReading::read(directory);
    return reading && reading->isPresent();
}

}  // namespace

SysfsPowerSource::SysfsPowerSource(std::string root) : root_(std::move(root)) {}

std::optional<std::string> SysfsPowerSource::findBattery(const std::string& root) {
    // A folder that cannot be listed gives nothing. Entries are tried in the order the listing
    // returns them, and each candidate is read in full by isPresentBattery.
    const auto names = foundation::FileManager::defaultManager().contentsOfDirectoryAtPath(root);
    if (!names) return std::nullopt;
    for (const std::string& name : *names) {
        std::string directory = root + '/' + name;
        if (isPresentBattery(directory)) return directory;
    }
    return std::nullopt;
}

Value::Dictionary SysfsPowerSource::convert(const SysfsReading& reading, double time) {
    Value::Dictionary properties;
    putCapacities(properties, reading);
    // A negative voltage is left out.
    put(properties, "Voltage", thousandths(nonNegative(reading[Reading::VoltageNow])));
    putCurrents(properties, reading);
    // Tenths to hundredths: 305 becomes 3050. Negative temperatures are kept.
    if (std::optional<double> tenths = number(reading[Reading::Temp])) put(properties, "Temperature", *tenths * 10.0);
    put(properties, "CycleCount", nonNegative(reading[Reading::CycleCount]));
    // An empty serial is left out rather than stored as an empty string.
    if (!reading.serial.empty()) properties.try_emplace("Serial", reading.serial);
    putStatus(properties, reading);
    // UpdateTime is stored even when every measured key was left out.
    properties.try_emplace("UpdateTime", static_cast<long long>(std::floor(time)));
    return properties;
}

std::optional<Value::Dictionary> SysfsPowerSource::copyProperties() {
    // The lock covers both reading and relocating, so concurrent callers never change
    // batteryDirectory_ while another caller reads or searches.
    std::lock_guard lock(mutex_);
    std::optional<SysfsReading> reading = readBattery();
    // The first call always lands here, because batteryDirectory_ starts empty. Afterwards, a
    // battery that stops answering or reports itself absent causes at most one new search per
    // call.
    if (!reading || !reading->isPresent()) {
        if (!locateBattery()) return std::nullopt;
        reading = readBattery();
        if (!reading || !reading->isPresent()) return std::nullopt;
    }
    return convert(*reading, foundation::Clock::secondsSince1970());
}

std::optional<SysfsReading> SysfsPowerSource::readBattery() const {
    // No remembered folder means no reading, which sends copyProperties to search.
    if (batteryDirectory_.empty()) return std::nullopt;
    return SysfsReading::read(batteryDirectory_);
}

bool SysfsPowerSource::locateBattery() {
    std::optional<std::string> directory = findBattery(root_);
    // The folder is cleared when nothing is found, so the next call searches again instead of
    // rereading a stale folder.
    batteryDirectory_ = directory.value_or(std::string());
    return directory.has_value();
}

}  // namespace iokit
