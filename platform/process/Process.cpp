#include "platform/process/Process.h"

#include <mutex>

#include "platform/foundation/DeviceLog.h"

namespace process {

namespace {

std::mutex mutex;
std::vector<std::string> commands;

}  // namespace

int Process::system(const std::string& command) {
    std::lock_guard lock(mutex);
    commands.push_back(command);
    foundation::DeviceLog::append(logPath, command);
    return 0;
}

std::vector<std::string> Process::posted() {
    std::lock_guard lock(mutex);
    return commands;
}

void Process::clearPosted() {
    std::lock_guard lock(mutex);
    commands.clear();
}

}  // namespace process
