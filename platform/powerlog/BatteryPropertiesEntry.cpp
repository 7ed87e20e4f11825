#include "platform/powerlog/BatteryPropertiesEntry.h"

#include <mutex>

namespace powerlog {

namespace {

// The class is looked up at run time, as a weakly linked framework's would be; it exists only
// while a test has installed it.
std::mutex classMutex;
BatteryPropertiesEntry::Factory installedClass;

}  // namespace

BatteryPropertiesEntry::Factory BatteryPropertiesEntry::lookUpClass() {
    std::lock_guard lock(classMutex);
    return installedClass;
}

void BatteryPropertiesEntry::installClass(Factory factory) {
    std::lock_guard lock(classMutex);
    installedClass = std::move(factory);
}

void BatteryPropertiesEntry::removeClass() {
    std::lock_guard lock(classMutex);
    installedClass = nullptr;
}

}  // namespace powerlog
