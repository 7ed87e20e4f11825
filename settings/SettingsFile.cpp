#include "settings/SettingsFile.h"

#include <array>
#include <filesystem>
#include <utility>

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/PropertyList.h"

using foundation::Value;

namespace {

// Keys and defaults in the order the pane fills them in. "adDisabled" has no default: it is
// first written when the user changes the ads switch. "iUnit" follows the locale (below).
struct DefaultEntry {
    const char* key;
    Value value;
    bool statusType;
};

const std::array<DefaultEntry, 8>& defaultsBeforeUnit() {
    static const std::array<DefaultEntry, 8> entries{{
        {"enabled", Value(false), false},
        {"statusType", Value(0), true},
        {"statusType2", Value(-1), true},
        {"statusType21", Value(0), true},
        {"statusType22", Value(-1), true},
        {"showChargingIndicator", Value(false), false},
        {"hideBatterySymbol", Value(false), false},
        {"hideBatterySymbol2", Value(false), false},
    }};
    return entries;
}

// A status type must be a number (a boolean counts as one); anything else becomes its integer
// reading: a text's leading decimal integer clamped to 32 bits, any other kind 0.
void normaliseStatusType(Value& value) {
    if (!value.isNumber()) value = Value(value.intValue());
}

}  // namespace

SettingsFile::SettingsFile(std::string path) : path_(std::move(path)) {}

SettingsFile SettingsFile::onDevice() { return SettingsFile(foundation::DeviceProfile::current().resolve(devicePath)); }

Value::Dictionary SettingsFile::read() const {
    std::optional<Value> content = foundation::PropertyList::readDictionary(path_);
    return content ? content->dictionary() : Value::Dictionary();
}

std::optional<Value> SettingsFile::valueForKey(const std::string& key) const {
    const Value::Dictionary settings = read();
    const auto found = settings.find(key);
    if (found == settings.end()) return std::nullopt;
    return found->second;
}

void SettingsFile::fillDefaults(Value::Dictionary& settings, bool localeUsesMetricSystem) {
    for (const DefaultEntry& entry : defaultsBeforeUnit()) {
        const auto [position, inserted] = settings.try_emplace(entry.key, entry.value);
        if (!inserted && entry.statusType) normaliseStatusType(position->second);
    }
    settings.try_emplace("iUnit", Value(localeUsesMetricSystem ? 1 : 2));
    settings.try_emplace("xAverage", Value(0));
}

std::optional<Value::Dictionary> SettingsFile::readForRewrite() const {
    foundation::PropertyList::Reading reading = foundation::PropertyList::readDictionaryWithReason(path_);
    if (reading.refusal == foundation::PropertyList::Refusal::overLimit) return std::nullopt;
    return reading.value ? reading.value->dictionary() : Value::Dictionary();
}

bool SettingsFile::complete(bool localeUsesMetricSystem) const {
    std::optional<Value::Dictionary> settings = readForRewrite();
    if (!settings) return false;
    fillDefaults(*settings, localeUsesMetricSystem);
    return write(std::move(*settings));
}

bool SettingsFile::setValue(const std::string& key, Value value) const {
    std::optional<Value::Dictionary> settings = readForRewrite();
    if (!settings) return false;
    (*settings)[key] = std::move(value);
    return write(std::move(*settings));
}

bool SettingsFile::write(Value::Dictionary settings) const {
    // The preferences folder always exists on a device; a fresh stand-in device root may lack it.
    const std::string folder = std::filesystem::path(path_).parent_path().string();
    if (!folder.empty()) foundation::FileManager::defaultManager().createDirectoryAtPath(folder, true);
    return foundation::PropertyList::writeAtomically(Value(std::move(settings)), path_);
}
