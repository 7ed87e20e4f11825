/*
 * Fills a SysfsReading from a power-supply folder, preferring the single uevent file and falling
 * back to one file per value. Both paths pass each name and raw text through assign. assign
 * matches the name, in any letter case, against the attribute table, the status name and the
 * serial name, so both sources fill the same fields. Files are read into stack buffers of
 * maximumFileSize bytes, and every value is parsed or copied out before the buffer goes.
 */
#include "platform/iokit/SysfsReading.h"

#include "platform/iokit/SysfsFile.h"

namespace iokit {

namespace {

// The order must match the Attribute enum, because numbers and attributeName index by the enum's
// value.
constexpr std::array<std::string_view, SysfsReading::attributeCount> attributeNames = {
    "charge_now",         "charge_full", "charge_full_design", "energy_now",  "energy_full",
    "energy_full_design", "voltage_now", "voltage_min_design", "current_now", "current_avg",
    "power_now",          "temp",        "cycle_count",        "present",
};
constexpr std::string_view statusName = "status";
constexpr std::string_view serialName = "serial_number";
constexpr std::string_view ueventPrefix = "POWER_SUPPLY_";

// uevent spells the names in upper case.
bool equalsIgnoringCase(std::string_view text, std::string_view lowerCase) {
    // Only ASCII A to Z are folded, and lowerCase must already be in lower case.
    if (text.size() != lowerCase.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerCase[i]) return false;
    }
    return true;
}

}  // namespace

std::string_view SysfsReading::attributeName(Attribute attribute) { return attributeNames[attribute]; }

SysfsReading::Status SysfsReading::parseStatus(std::string_view text) {
    text = SysfsFile::trim(text);
    // The match is exact and case-sensitive after trimming; anything else, an empty file included,
    // is Unknown.
    if (text == "Charging") return Status::Charging;
    if (text == "Discharging") return Status::Discharging;
    if (text == "Not charging") return Status::NotCharging;
    if (text == "Full") return Status::Full;
    return Status::Unknown;
}

bool SysfsReading::assign(std::string_view name, std::string_view value) {
    for (std::size_t i = 0; i < attributeNames.size(); ++i) {
        if (equalsIgnoringCase(name, attributeNames[i])) {
            // A repeated name overwrites the earlier value, and text that does not parse replaces
            // an earlier number with an empty value.
            numbers[i] = SysfsFile::parseInteger(value);
            return true;
        }
    }
    if (equalsIgnoringCase(name, statusName)) {
        status = parseStatus(value);
        return true;
    }
    if (equalsIgnoringCase(name, serialName)) {
        // The serial is copied out of the read buffer into the string.
        serial = SysfsFile::trim(value);
        return true;
    }
    return false;
}

SysfsReading SysfsReading::parseUevent(std::string_view text) {
    SysfsReading reading;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line needs no trailing newline, and a final newline leaves an empty rest that
        // ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        std::size_t equals = line.find('=');
        // Lines without '=' or without the prefix are skipped, as are names assign does not know.
        // For example, POWER_SUPPLY_CHARGE_NOW=3000000 stores 3000000 under ChargeNow.
        if (equals == std::string_view::npos || !line.starts_with(ueventPrefix)) continue;
        std::string_view name = line.substr(ueventPrefix.size(), equals - ueventPrefix.size());
        reading.assign(name, line.substr(equals + 1));
    }
    return reading;
}

std::optional<SysfsReading> SysfsReading::readUevent(const std::string& ueventPath) {
    char buffer[maximumFileSize];
    std::optional<std::string_view> text = SysfsFile::read(ueventPath.c_str(), buffer, sizeof buffer);
    if (!text) return std::nullopt;
    return parseUevent(*text);
}

std::optional<SysfsReading> SysfsReading::readAttributes(const std::string& directory) {
    SysfsReading reading;
    bool readAny = false;
    auto readOne = [&](std::string_view name) {
        char buffer[maximumFileSize];
        std::string path = directory + '/' + std::string(name);
        // A file that cannot be read leaves its value absent.
        if (std::optional<std::string_view> text = SysfsFile::read(path.c_str(), buffer, sizeof buffer)) {
            reading.assign(name, *text);
            readAny = true;
        }
    };
    for (std::string_view name : attributeNames) readOne(name);
    readOne(statusName);
    readOne(serialName);
    // One readable file is enough to return a reading, even if it held nothing usable.
    if (!readAny) return std::nullopt;
    return reading;
}

std::optional<SysfsReading> SysfsReading::read(const std::string& directory) {
    // A readable uevent is used as it is, even when it names none of the attributes; the single
    // files are tried only when it cannot be read.
    if (std::optional<SysfsReading> reading = readUevent(directory + "/uevent")) return reading;
    return readAttributes(directory);
}

}  // namespace iokit
