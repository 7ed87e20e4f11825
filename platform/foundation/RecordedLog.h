#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace foundation {

// A side effect the stand-in device records instead of performing: each entry is kept in memory in
// order, for checks inside the process, and appended to a device log (see DeviceLog) for checks
// from outside; a log that cannot be written is skipped. Safe to use from any thread; the memory
// and the log hold the entries in the same order.
class RecordedLog {
public:
    // devicePath must outlive the log. Constant-initialised, so a log at namespace scope is ready
    // before any other file's static initialisation can record into it.
    constexpr explicit RecordedLog(const std::string& devicePath) : devicePath_(&devicePath) {}

    void record(const std::string& entry);
    std::vector<std::string> entries() const;
    // Forgets the entries kept in memory; the device log keeps its lines.
    void clear();

private:
    const std::string* devicePath_;
    mutable std::mutex mutex_;
    std::vector<std::string> entries_;
};

}  // namespace foundation
