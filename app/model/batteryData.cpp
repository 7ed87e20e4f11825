#include "app/model/batteryData.h"

#include <algorithm>
#include <cmath>

#include "app/LaunchGlobals.h"
#include "app/model/FixedNotation.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SystemVersion.h"
#include "platform/iokit/Registry.h"
#include "platform/powerlog/BatteryPropertiesEntry.h"

using foundation::Value;

namespace {

// The count the first tick starts from when the gauge update is brand new: 3 seconds more than a
// full interval, so that the first re-read comes a little after the power source's next update.
constexpr double firstCountBase = 23.0;

// Reads a property dictionary without copying it; a missing key reads as a null value.
struct PropertyReader {
    const Value::Dictionary& properties;

    const Value& operator[](const char* key) const {
        static const Value missing;
        auto entry = properties.find(key);
        return entry == properties.end() ? missing : entry->second;
    }
    bool contains(const char* key) const { return properties.count(key) != 0; }
};

std::int64_t truncateToCount(double value) {
    constexpr double limit = 9.0e18;  // inside int64; an absurd "UpdateTime" must not overflow
    if (std::isnan(value)) return 0;
    return static_cast<std::int64_t>(std::trunc(std::clamp(value, -limit, limit)));
}

}  // namespace

batteryData::batteryData() {
    updateData();  // curAmpora does not exist yet: this pass only sets the ratings
    curAmpora_.emplace();
    calculateAmpora();
    time_ = firstCount();
    startCountdown();
}

batteryData::~batteryData() {
    if (countdownTimer_) countdownTimer_->invalidate();
}

std::int64_t batteryData::firstCount() const {
    if (updateTime_ == 0 || updateTime_ == 1) return refreshInterval;
    double now = foundation::Clock::secondsSince1970();
    return truncateToCount(firstCountBase - (now - static_cast<double>(updateTime_)));
}

void batteryData::startCountdown() {
    countdownTimer_ = foundation::Timer::scheduledTimer(1.0, true, [this] { updateTime(); });
}

void batteryData::updateData() {
    if (!readBatteryRecord()) retrieveAlternative();
    rebuildDisplayStrings();
    calculateAmpora();
    foundation::NotificationCenter::defaultCenter().postNotification(updatedNotification);
}

bool batteryData::readBatteryRecord() {
    auto recordClass = powerlog::BatteryPropertiesEntry::lookUpClass();
    if (!recordClass) return false;
    std::unique_ptr<powerlog::BatteryPropertiesEntry> record = recordClass();
    if (!record) {
        // A record that cannot be made reads as all zeros, so the power source is read next and
        // overwrites every field but the instant current, which it may lack.
        current_ = 0;
        return false;
    }
    batteryTemp_ = Value(record->dictionary())["battery_temp"].doubleValue();
    currentCapacity_ = record->currentCapacity();
    maxCapacity_ = record->maxCapacity();
    designCapacity_ = record->designCapacity();
    voltage_ = record->voltage();
    cycleCount_ = record->cycleCount();
    chargingCurrent_ = record->chargingCurrent();
    current_ = record->current();
    chargingState_ = record->chargingState().value_or("(null)");
    // A record that knows neither cycles nor voltage is empty: the power source overwrites it.
    const bool recordUsed = cycleCount_ != 0 || voltage_ != 0;
    if (recordUsed) updateTime_ = 1;
    return recordUsed;
}

void batteryData::retrieveAlternative() {
    std::optional<foundation::Value::Dictionary> properties;
    if (auto service = iokit::Registry::getMatchingService("IOPMPowerSource")) properties = service->createProperties();
    // A missing service or unreadable properties read as an empty dictionary. Both sides are
    // lvalues, so the properties are not copied.
    static const foundation::Value::Dictionary none;
    readPowerSource(properties ? *properties : none);
}

void batteryData::readPowerSource(const foundation::Value::Dictionary& properties) {
    const PropertyReader source{properties};
    const bool beforeEight = foundation::SystemVersion::currentIsBelow("8.0");
    currentCapacity_ = source[beforeEight ? "CurrentCapacity" : "AppleRawCurrentCapacity"].doubleValue();
    maxCapacity_ = source[beforeEight ? "MaxCapacity" : "AppleRawMaxCapacity"].doubleValue();
    serial_ = source.contains("Serial") ? std::optional(source["Serial"].stringValue()) : std::nullopt;
    if (currentCapacity_ > maxCapacity_) maxCapacity_ = currentCapacity_;
    designCapacity_ = source["DesignCapacity"].intValue();
    batteryTemp_ = source["Temperature"].doubleValue() / 100.0;  // hundredths of a degree
    cycleCount_ = source["CycleCount"].intValue();
    chargingCurrent_ = source["Amperage"].intValue();
    voltage_ = source["Voltage"].intValue();
    if (source.contains("InstantAmperage")) current_ = source["InstantAmperage"].intValue();
    if (source.contains("UpdateTime")) updateTime_ = source["UpdateTime"].longLongValue();
    if (source["FullyCharged"].intValue() == 1)
        chargingState_ = "Full";
    else if (source["IsCharging"].intValue() == 1)
        chargingState_ = "Active";
    else
        chargingState_ = "Inactive";
    if (maxCapacity_ > static_cast<double>(designCapacity_)) maxCapacity_ = designCapacity_;
    if (currentCapacity_ > maxCapacity_) currentCapacity_ = maxCapacity_;
}

void batteryData::rebuildDisplayStrings() {
    const foundation::Locale locale = foundation::Locale::current();
    curBatteryStats_["voltage"] = std::to_string(voltage_) + " mV";
    curBatteryStats_["cycleCount"] = std::to_string(cycleCount_);
    curBatteryStats_["batteryTemp"] = temperatureUnit == 1
                                          ? locale.format("%.1f", batteryTemp_) + " \u00B0C"
                                          : locale.format("%.1f", batteryTemp_ * 1.8 + 32.0) + " \u00B0F";
    curBatteryStats_["chargingState"] = chargingState_;
    // Crosswise on purpose: the instant current is shown as the charging current.
    curBatteryStats_["chargingCurrent"] = std::to_string(current_) + " mA";
    curBatteryStats_["chargerCurrent"] = std::to_string(chargingCurrent_) + " mA";
}

void batteryData::calculateAmpora() {
    // Formed through r1, not as current / design: the two differ when the full charge is 0.
    const double r1 = currentCapacity_ / maxCapacity_;
    const double r2 = r1 * (maxCapacity_ / static_cast<double>(designCapacity_));
    // An unknown model keeps its ratings, which stay 0 for the whole run.
    if (const RatedHours* rated = RatedHours::forMachine(deviceMachineId)) ratedHours_ = *rated;
    if (!curAmpora_) return;
    // Every pass writes all eight keys, so overwriting in place leaves exactly what emptying the
    // dictionary first would, without rebuilding it every refresh.
    const auto values = ratedHours_.values();
    for (std::size_t kind = 0; kind < RatedHours::keys.size(); ++kind) {
        const std::string_view key = RatedHours::keys[kind];
        auto entry = curAmpora_->find(key);
        std::string text = fixedNotation(r2 * values[kind] * 60.0, 2);
        if (entry == curAmpora_->end())
            curAmpora_->emplace(key, std::move(text));
        else
            entry->second = std::move(text);
    }
}

const batteryData::Strings& batteryData::curAmpora() const {
    static const Strings none;
    return curAmpora_ ? *curAmpora_ : none;
}

void batteryData::updateTime() {
    if (time_ <= 1) {
        time_ = refreshInterval;
        updateData();
    } else {
        time_ -= 1;
    }
    foundation::NotificationCenter::defaultCenter().postNotification(timeUpdatedNotification);
}
