#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/model/RatedHours.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Value.h"

// The app's battery model: one object for the whole run. It reads the battery (the system's
// battery record when there is one, else the power-source service), keeps the readings, formats
// the status screen's display strings, estimates the remaining running times and drives the
// refresh: a one-second countdown that re-reads the battery every 20 ticks. Main thread only.
//
// Posts "batteryDataUpdated" at the end of every refresh and "batteryDataTimeUpdated" at the end
// of every tick (after the refresh's own post on a refreshing tick), with no sender.
class batteryData {
public:
    using Strings = std::map<std::string, std::string, std::less<>>;

    static constexpr const char* updatedNotification = "batteryDataUpdated";
    static constexpr const char* timeUpdatedNotification = "batteryDataTimeUpdated";
    static constexpr std::int64_t refreshInterval = 20;  // ticks between two readings

    // Reads the battery, estimates, sets the first count and starts the one-second timer.
    batteryData();
    ~batteryData();
    batteryData(const batteryData&) = delete;
    batteryData& operator=(const batteryData&) = delete;

    void updateData();           // the refresh
    void retrieveAlternative();  // the power-source reading
    void calculateAmpora();      // the estimate pass
    void updateTime();           // the tick

    int designCapacity() const { return designCapacity_; }
    int voltage() const { return voltage_; }
    int cycleCount() const { return cycleCount_; }
    int chargingCurrent() const { return chargingCurrent_; }     // "Amperage", mA, signed
    int current() const { return current_; }                     // "InstantAmperage", mA, signed
    double batteryTemp() const { return batteryTemp_; }          // degrees Celsius
    double currentCapacity() const { return currentCapacity_; }  // mAh
    double maxCapacity() const { return maxCapacity_; }          // mAh
    const std::string& chargingState() const { return chargingState_; }
    const Strings& curBatteryStats() const { return curBatteryStats_; }
    // Nothing until the first reading from the power-source service supplies a serial.
    const std::optional<std::string>& serial() const { return serial_; }
    const RatedHours& ratedHours() const { return ratedHours_; }
    double gsmTalkTime() const { return ratedHours_.gsmTalkTime; }
    double umtsTalkTime() const { return ratedHours_.umtsTalkTime; }
    double umtsBrowsing() const { return ratedHours_.umtsBrowsing; }
    double lteBrowsing() const { return ratedHours_.lteBrowsing; }
    double wifiBrowsing() const { return ratedHours_.wifiBrowsing; }
    double video() const { return ratedHours_.video; }
    double audio() const { return ratedHours_.audio; }
    double standby() const { return ratedHours_.standby; }
    // Remaining minutes per kind of use as "%.2f" text; empty before the model is initialised.
    const Strings& curAmpora() const;
    std::int64_t time() const { return time_; }

private:
    // True when the record had readings; false leaves the power source to supply them.
    bool readBatteryRecord();
    void readPowerSource(const foundation::Value::Dictionary& properties);
    void rebuildDisplayStrings();
    void startCountdown();
    std::int64_t firstCount() const;

    std::unique_ptr<foundation::Timer> countdownTimer_;
    // The power source's last gauge update, whole seconds since 1970; 1 after a reading from the
    // battery record; 0 until a reading supplies one. Only the first count reads it.
    std::int64_t updateTime_ = 0;
    int designCapacity_ = 0;
    int voltage_ = 0;
    int cycleCount_ = 0;
    int chargingCurrent_ = 0;
    int current_ = 0;
    double batteryTemp_ = 0;
    double currentCapacity_ = 0;
    double maxCapacity_ = 0;
    std::string chargingState_;
    Strings curBatteryStats_;
    std::optional<std::string> serial_;
    RatedHours ratedHours_;
    // Absent during the first refresh inside the constructor, which only sets the ratings.
    std::optional<Strings> curAmpora_;
    std::int64_t time_ = 0;
};
