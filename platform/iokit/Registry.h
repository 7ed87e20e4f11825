#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/iokit/PowerSource.h"

namespace iokit {

class Service;

// The I/O registry: the one service of class "IOPMPowerSource", served by the installed backend.
class Registry {
public:
    // Nothing for any other class, or when no power source is installed.
    static std::optional<Service> getMatchingService(const std::string& serviceClass);

    // Replaces the process-wide backend; null uninstalls it. Safe from any thread; a service
    // matched earlier keeps the backend it was given.
    static void installPowerSource(std::shared_ptr<PowerSource> source);
    static std::shared_ptr<PowerSource> installedPowerSource();
    // The backend the device profile names: "sysfs", "simulated", a fixture plist path, or empty
    // for sysfs where a battery is present and simulated elsewhere.
    static std::shared_ptr<PowerSource> makePowerSource(const std::string& batteryFlag);
};

// A matched service; released when it goes.
class Service {
public:
    explicit Service(std::shared_ptr<PowerSource> source) : source_(std::move(source)) {}
    // The property dictionary, or nothing when it cannot be copied.
    std::optional<foundation::Value::Dictionary> createProperties() const;

private:
    std::shared_ptr<PowerSource> source_;
};

}  // namespace iokit
