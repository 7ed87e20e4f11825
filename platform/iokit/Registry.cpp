/*
 * Holds one process-wide power source behind a mutex and hands it out as a service only for the
 * power-source class. makePowerSource chooses a backend from a flag: "sysfs" and "simulated" by
 * name, and any other nonempty flag as a fixture file path. With no flag, it uses sysfs when a
 * battery is found there and the simulated backend otherwise.
 */
#include "platform/iokit/Registry.h"

#include <mutex>

#include "platform/foundation/DeviceProfile.h"
#include "platform/iokit/FixturePowerSource.h"
#include "platform/iokit/SimulatedPowerSource.h"
#include "platform/iokit/SysfsPowerSource.h"

namespace iokit {

namespace {

constexpr const char* powerSourceClass = "IOPMPowerSource";

std::mutex installedMutex;
std::shared_ptr<PowerSource> installed;

}  // namespace

std::optional<Service> Registry::getMatchingService(const std::string& serviceClass) {
    // Any other class name gives no service, and so does any call made while no source is
    // installed.
    if (serviceClass != powerSourceClass) return std::nullopt;
    std::shared_ptr<PowerSource> source = installedPowerSource();
    if (!source) return std::nullopt;
    return Service(std::move(source));
}

void Registry::installPowerSource(std::shared_ptr<PowerSource> source) {
    std::lock_guard lock(installedMutex);
    installed = std::move(source);
}

std::shared_ptr<PowerSource> Registry::installedPowerSource() {
    std::lock_guard lock(installedMutex);
    // Returns a copy of the shared pointer taken under the lock, so a later installPowerSource
    // cannot free a source a caller still holds.
    return installed;
}

std::shared_ptr<PowerSource> Registry::makePowerSource(const std::string& batteryFlag) {
    const foundation::DeviceProfile& profile = foundation::DeviceProfile::current();
    if (batteryFlag == "sysfs") return std::make_shared<SysfsPowerSource>(profile.sysfsRoot);
    if (batteryFlag == "simulated") return std::make_shared<SimulatedPowerSource>(profile.machineIdentifier());
    if (!batteryFlag.empty()) return std::make_shared<FixturePowerSource>(batteryFlag);
    if (SysfsPowerSource::findBattery(profile.sysfsRoot)) return std::make_shared<SysfsPowerSource>(profile.sysfsRoot);
    return std::make_shared<SimulatedPowerSource>(profile.machineIdentifier());
}

std::optional<foundation::Value::Dictionary> Service::createProperties() const {
    if (!source_) return std::nullopt;
    return source_->copyProperties();
}

}  // namespace iokit
