#include "platform/notify/Notify.h"

#include <mutex>

#include "platform/foundation/DeviceLog.h"

namespace notify {

namespace {

std::mutex mutex;
std::vector<std::string> names;

}  // namespace

void Notify::post(const std::string& name) {
    std::lock_guard lock(mutex);
    names.push_back(name);
    foundation::DeviceLog::append(logPath, name);
}

std::vector<std::string> Notify::posted() {
    std::lock_guard lock(mutex);
    return names;
}

void Notify::clearPosted() {
    std::lock_guard lock(mutex);
    names.clear();
}

}  // namespace notify
