#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/services/AppSettings.h"
#include "platform/foundation/Value.h"
#include "platform/net/HttpClient.h"

class batteryData;

// The battery summary sent to the statistics server at launch: at most once an hour (counted
// from the last successful upload, whose time the standard user defaults keep), only for a
// battery with a known serial and at least 5 charge cycles, and only while the defaults can take
// its time. Failures are silent and store nothing, so the next launch tries again.
class StatisticsUpload {
public:
    static constexpr const char* path = "/V1/updateBatteryData.php";
    // The last success in whole seconds since 1 January 2001, as a text.
    static constexpr const char* lastUpdateKey = "lastUpdateBatteryData";
    static constexpr double minimumInterval = 3600.0;  // seconds
    static constexpr double timeoutInterval = 30.0;    // seconds
    static constexpr int minimumCycleCount = 5;

    // What the upload takes from the battery model.
    struct Reading {
        std::optional<std::string> serial;  // none until the power source supplied one
        int cycleCount = 0;
        double maxCapacity = 0;     // mAh
        double designCapacity = 0;  // mAh
        double temperature = 0;     // degrees Celsius, whatever unit the screens show

        static Reading of(const batteryData& battery);
    };

    // Told whether the exchange stored a new time: on the main thread when the answer has come,
    // or at once when nothing was sent.
    using Finished = std::function<void(bool stored)>;

    // The whole exchange (main thread): the gate, the fields, the POST. Returns at once; the
    // success handler stores the time, on the main thread.
    static void updateBatteryData(const batteryData& battery, Finished finished = nullptr);
    static void updateBatteryData(const Reading& reading, Finished finished = nullptr);

    // True when more than an hour has passed since the stored time (read as a number; absent
    // reads as 0). A stored time in the future keeps the gate shut.
    static bool isDue(const foundation::Value& stored, double nowSince2001);

    // The seven fields in the order sent, or nothing when the upload must not go: no serial, fewer
    // than 5 cycles, a ratio or temperature that is not a finite number (a design capacity of
    // 0), no machine identifier, or no valid fixed field in the settings.
    static std::optional<net::HttpClient::Parameters> formFields(const Reading& reading, const AppSettings& settings);

    // "%.0f" and "%.2f" as the C locale writes them, whatever locale the process runs in (see
    // fixedNotation).
    static std::string fixed(double value, int decimals);

private:
    static void storeUploadTime();
};
