#include "platform/process/Process.h"

#include <mutex>

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/FileManager.h"

namespace process {

namespace {

std::mutex mutex;
std::vector<std::string> commands;

// One command a line: a command spanning lines is logged with its line breaks as "\n".
std::string logLine(const std::string& command) {
    std::string line;
    for (char c : command) {
        if (c == '\n') line += "\\n";
        else if (c == '\r') line += "\\r";
        else line += c;
    }
    return line;
}

void appendToLog(const std::string& command) {
    foundation::FileManager::defaultManager().appendToFileAtPath(
        foundation::DeviceProfile::current().resolve(Process::logPath), logLine(command) + '\n');
}

}  // namespace

int Process::system(const std::string& command) {
    std::lock_guard lock(mutex);
    commands.push_back(command);
    appendToLog(command);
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
