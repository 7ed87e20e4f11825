#include "platform/notify/Notify.h"

#include <mutex>

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/FileManager.h"

namespace notify {

namespace {

std::mutex mutex;
std::vector<std::string> names;

void appendToLog(const std::string& name) {
    foundation::FileManager::defaultManager().appendToFileAtPath(
        foundation::DeviceProfile::current().resolve(Notify::logPath), name + '\n');
}

}  // namespace

void Notify::post(const std::string& name) {
    std::lock_guard lock(mutex);
    names.push_back(name);
    appendToLog(name);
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
