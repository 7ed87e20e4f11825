/*
 * Gates, builds and posts the battery summary. updateBatteryData checks the stored last-upload
 * time, room in the defaults for a new one, the host and the fields, and only then posts through a
 * pinned client. Each early exit reports false at once. The success handler stores the new time
 * through storeUploadTime and reports true; the failure handler reports false and stores nothing,
 * so the gate stays open for the next launch.
 */
#include "app/services/StatisticsUpload.h"

#include <cmath>

#include "app/model/FixedNotation.h"
#include "app/model/batteryData.h"
#include "app/services/MD5.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Sysctl.h"
#include "platform/foundation/SystemVersion.h"
#include "platform/foundation/UserDefaults.h"

StatisticsUpload::Reading StatisticsUpload::Reading::of(const batteryData& battery) {
    // The design capacity is widened to double so the ratio in formFields divides in floating
    // point; a design of 0 then gives a non-finite ratio that the finiteness check refuses.
    return Reading{battery.serial(), battery.cycleCount(), battery.maxCapacity(),
                   static_cast<double>(battery.designCapacity()), battery.batteryTemp()};
}

void StatisticsUpload::updateBatteryData(const batteryData& battery, Finished finished) {
    updateBatteryData(Reading::of(battery), std::move(finished));
}

void StatisticsUpload::updateBatteryData(const Reading& reading, Finished finished) {
    const auto report = [finished](bool stored) {
        if (finished) finished(stored);
    };
    const foundation::UserDefaults& defaults = foundation::UserDefaults::standard();
    const double now = foundation::Clock::secondsSince2001();
    // The hourly gate comes first, so within the hour nothing else is read or built.
    if (!isDue(defaults.objectForKey(lastUpdateKey), now)) return report(false);
    // An upload whose time the defaults cannot take (a file their reader declines, or one without
    // room) would go at every launch.
    if (!defaults.hasRoomFor(lastUpdateKey, foundation::Value(fixed(now, 0)))) return report(false);
    const AppSettings settings = AppSettings::fromMainBundle();
    const std::string url = AppSettings::httpsUrl(settings.statisticsHost, path);
    const std::optional<net::HttpClient::Parameters> fields = formFields(reading, settings);
    if (url.empty() || !fields) return report(false);
    net::HttpClient client = AppSettings::pinnedClient();
    // The answer means nothing beyond its status, so its length must not turn a success into a
    // failure (and an upload at every launch).
    client.responseSerialization = net::HttpClient::ResponseSerialization::discarded;
    client.timeoutInterval = timeoutInterval;
    const auto succeeded = [report](const foundation::Value&) {
        storeUploadTime();
        report(true);
    };
    client.post(url, *fields, succeeded, [report](const net::HttpError&) { report(false); });
}

void StatisticsUpload::storeUploadTime() {
    foundation::UserDefaults& defaults = foundation::UserDefaults::standard();
    // Whole seconds, in the same form the room check tested before the POST.
    defaults.setObject(lastUpdateKey, foundation::Value(fixed(foundation::Clock::secondsSince2001(), 0)));
    defaults.synchronize();
}

bool StatisticsUpload::isDue(const foundation::Value& stored, double nowSince2001) {
    // Stored 1000 with now 4600.5 gives 3600.5, which is due; now 4600 gives exactly 3600, which
    // is not. An absent time reads as 0, so it is always due.
    return nowSince2001 - stored.doubleValue() > minimumInterval;
}

std::optional<net::HttpClient::Parameters> StatisticsUpload::formFields(const Reading& reading,
                                                                        const AppSettings& settings) {
    const std::optional<std::string> device = foundation::Sysctl::stringByName("hw.machine");
    // For example, 1520 / 1810 * 100 = 83.977…, sent as "83.98".
    const double ratio = reading.maxCapacity / reading.designCapacity * 100.0;
    if (!reading.serial || reading.cycleCount < minimumCycleCount || !device || !std::isfinite(ratio) ||
        !std::isfinite(reading.temperature) || settings.statisticsFieldName.empty())
        return std::nullopt;
    return net::HttpClient::Parameters{
        {"device", *device},
        {"serial", MD5(*reading.serial)},
        {"cycles", std::to_string(reading.cycleCount)},
        {"ratio", fixed(ratio, 2)},
        {"temperature", fixed(reading.temperature, 2)},
        {"ios", foundation::SystemVersion::current()},
        {settings.statisticsFieldName, settings.statisticsFieldValue},
    };
}

std::string StatisticsUpload::fixed(double value, int decimals) { return fixedNotation(value, decimals); }
