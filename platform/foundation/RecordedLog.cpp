/*
 * Holds the mutex across both the in-memory push and the device-log append, so concurrent records
 * cannot interleave differently in the two; clear touches memory only.
 */
#include "platform/foundation/RecordedLog.h"

#include "platform/foundation/DeviceLog.h"

namespace foundation {

void RecordedLog::record(const std::string& entry) {
    std::lock_guard lock(mutex_);
    entries_.push_back(entry);
    DeviceLog::append(*devicePath_, entry);
}

std::vector<std::string> RecordedLog::entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

void RecordedLog::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace foundation
