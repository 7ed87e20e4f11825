/*
 * Escapes each entry into exactly one line, then appends it through the shared FileManager to the
 * file that the device path resolves to below the current profile's root.
 */
#include "platform/foundation/DeviceLog.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/FileManager.h"

namespace foundation {

namespace {

std::string logLine(const std::string& entry) {
    std::string line;
    line.reserve(entry.size() + 1);
    for (char c : entry) {
        if (c == '\n')
            line += "\\n";
        else if (c == '\r')
            line += "\\r";
        else
            line += c;
    }
    // The entry "a\nb" is written as a, backslash, n, b and then one real line break.
    return line + '\n';
}

}  // namespace

bool DeviceLog::append(const std::string& devicePath, const std::string& entry) {
    return FileManager::defaultManager().appendToFileAtPath(DeviceProfile::current().resolve(devicePath),
                                                            logLine(entry));
}

}  // namespace foundation
