#include "platform/notify/Notify.h"

#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/foundation/DeviceProfile.h"

namespace notify {

namespace {

std::mutex mutex;
std::vector<std::string> names;

void appendToLog(const std::string& name) {
    std::error_code error;
    std::filesystem::path path = foundation::DeviceProfile::current().resolve(Notify::logPath);
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) return;
    std::ofstream log(path, std::ios::app);
    log << name << '\n';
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
